/*
 * Builds IPP requests, sends them over HTTP and hands back the scheduler's replies as IppMessage.
 * Request supplies the common attributes; Send encodes the message, borrows an idle connection
 * through Lease, posts, and passes the result to Answer. Answer turns HTTP errors into IPP
 * failures, so callers can judge both kinds with Succeeded and word them with Reason. The
 * scheduler's location is looked up once and shared by the requests.
 */
#include "platform/ippclient.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace platform::cups {

namespace {

// As long as the CUPS library waits to connect.
constexpr int kWaitMilliseconds = 30000;
constexpr int kStatusBadRequest = 0x0400;
constexpr int kStatusForbidden = 0x0401;
constexpr int kStatusNotAuthenticated = 0x0402;
constexpr int kStatusInternalError = 0x0500;

// The natural language of the user's messages, as IPP names it ("de-de");
// the scheduler words its status messages in it.
std::string UserLanguage() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (locale && *locale)
            break;
    }
    std::string language;
    // Stops at the character set or modifier: "de_DE.UTF-8" becomes "de-de", and "C.UTF-8" becomes
    // "c", which is then replaced by "en".
    for (const char* c = locale ? locale : ""; *c && *c != '.' && *c != '@'; ++c)
        language +=
            *c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (language.empty() || language == "c" || language == "posix")
        return "en";
    return language;
}

// A queue's name as the path of a URI has it: what is not plainly safe
// there is written as %XX.
std::string UriPath(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a space, 0x20, becomes "%20". The unsigned
            // type keeps both indexes within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

struct StatusName {
    int status;
    const char* name;
};

// The names the CUPS library gives to failures that come without a message.
const StatusName kStatusNames[] = {
    {0x0400, "client-error-bad-request"},
    {0x0401, "client-error-forbidden"},
    {0x0402, "client-error-not-authenticated"},
    {0x0403, "client-error-not-authorized"},
    {0x0404, "client-error-not-possible"},
    {0x0405, "client-error-timeout"},
    {0x0406, "client-error-not-found"},
    {0x0407, "client-error-gone"},
    {0x0408, "client-error-request-entity-too-large"},
    {0x0409, "client-error-request-value-too-long"},
    {0x040A, "client-error-document-format-not-supported"},
    {0x040B, "client-error-attributes-or-values-not-supported"},
    {0x040C, "client-error-uri-scheme-not-supported"},
    {0x040D, "client-error-charset-not-supported"},
    {0x040E, "client-error-conflicting-attributes"},
    {0x0500, "server-error-internal-error"},
    {0x0501, "server-error-operation-not-supported"},
    {0x0502, "server-error-service-unavailable"},
    {0x0503, "server-error-version-not-supported"},
    {0x0504, "server-error-device-error"},
    {0x0505, "server-error-temporary-error"},
    {0x0506, "server-error-not-accepting-jobs"},
    {0x0507, "server-error-busy"},
    {0x0508, "server-error-job-canceled"},
};

} // namespace

// Reserves one connection for the length of a request and frees it on destruction, even when the
// request throws. A request made from within `between` finds the outer one's slot in use and takes
// the next, so the two exchanges do not mix on one socket. Nothing here locks, so a client belongs
// to one thread at a time.
class IppClient::Lease {
  public:
    explicit Lease(IppClient& client) : client_(client) {
        while (at_ < client.inUse_.size() && client.inUse_[at_])
            ++at_;
        // No idle connection is left. Both vectors grow together, as one index serves them both.
        if (at_ == client.connections_.size()) {
            client.connections_.push_back(std::make_unique<HttpConnection>(kWaitMilliseconds));
            client.inUse_.push_back(false);
        }
        client.inUse_[at_] = true;
    }
    ~Lease() { client_.inUse_[at_] = false; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // The vector holds pointers, so this reference stays valid when a nested lease makes the
    // vector grow.
    HttpConnection& Connection() { return *client_.connections_[at_]; }

  private:
    IppClient& client_;
    std::size_t at_ = 0;
};

IppClient::IppClient() : language_(UserLanguage()) {}

const ServerLocation& IppClient::Where() {
    if (!found_) {
        where_ = ServerLocation::Find();
        // Set only after Find has returned: if it throws, the next call looks again.
        found_ = true;
    }
    return where_;
}

bool IppClient::Local() {
    return Where().IsLocal();
}

IppMessage IppClient::Request(int operation) {
    // Numbers run 1, 2, 3 and so on through the client's life, whichever connection carries the
    // request.
    IppMessage request(operation, nextId_++, language_);
    request.AddText(tag::kOperation, tag::kName, "requesting-user-name", Where().user);
    return request;
}

std::string IppClient::PrinterUri(const std::string& queue) {
    return "ipp://localhost:" + std::to_string(Where().port) + ResourceOf(queue);
}

std::string IppClient::ResourceOf(const std::string& queue) {
    return "/printers/" + UriPath(queue);
}

IppMessage IppClient::Answer(HttpConnection& connection, const HttpAnswer& http) {
    if (http.status != 200) {
        // An HTTP failure stands for the request's failure, in its words.
        IppMessage failure;
        switch (http.status) {
        case 400:
            failure.code = kStatusBadRequest;
            break;
        case 401:
            failure.code = kStatusNotAuthenticated;
            break;
        case 403:
            failure.code = kStatusForbidden;
            break;
        case 404:
            failure.code = kStatusNotFound;
            break;
        default:
            failure.code = kStatusInternalError;
            break;
        }
        // Reason finds the HTTP words here. If they are empty it falls back on the status: a 403
        // then reads "client-error-forbidden".
        failure.AddText(tag::kOperation, tag::kText, "status-message", http.reason);
        return failure;
    }
    std::optional<IppMessage> answer = IppMessage::Decode(http.body);
    if (!answer) {
        // After a body that does not decode, the connection is dropped and the next request starts
        // on a new one.
        connection.Close();
        throw Failure("The printing system's answer is not IPP");
    }
    return std::move(*answer);
}

IppMessage IppClient::Send(const IppMessage& request, const std::string& resource) {
    const std::string head = request.Encode();
    Lease lease(*this);
    HttpConnection& http = lease.Connection();
    // With no document the piece size of 1 is never used. The final true lets the request go out
    // twice when a kept connection breaks, so this overload suits requests that bear repeating.
    return Answer(http, http.Post(Where(), resource, head, nullptr, 0, 1, {}, true));
}

IppMessage IppClient::Send(const IppMessage& request, const std::string& resource,
                           const char* document, std::size_t size, std::size_t piece,
                           const std::function<void()>& between) {
    const std::string head = request.Encode();
    // Must outlive the Post, during which `between` may call back into this client.
    Lease lease(*this);
    HttpConnection& http = lease.Connection();
    // The final false keeps a document from being sent a second time.
    return Answer(http, http.Post(Where(), resource, head, document, size, piece, between, false));
}

HttpAnswer IppClient::Get(const std::string& resource, const std::string& ifModifiedSince) {
    Lease lease(*this);
    // Unlike with Send, the HTTP status comes back as it is, so the caller has to check it.
    return lease.Connection().Get(Where(), resource, ifModifiedSince);
}

std::string IppClient::Reason(const IppMessage& answer) {
    if (const IppAttribute* message = answer.Find("status-message"))
        if (!message->values.empty() && !message->values[0].text.empty())
            return message->values[0].text;
    for (const StatusName& known : kStatusNames)
        if (known.status == answer.code)
            return known.name;
    char code[16];
    // For codes not in the table: 0x0509 reads "0x0509". Even eight digits fit the buffer.
    std::snprintf(code, sizeof code, "0x%04x", answer.code);
    return code;
}

IppClient& Scheduler() {
    // Built on the first call and kept until the program exits, when its connections are closed.
    static IppClient scheduler;
    return scheduler;
}

} // namespace platform::cups
