#include "platform/cups/connection.h"

#include "core/error.h"
#include "platform/passwordprompt.h"

#include <string>

namespace platform::cups {

namespace {

constexpr int kConnectTimeoutMs = 30000;

// libcups's password callback: the installed prompt answers, and the user
// name it returns is the one libcups signs in with.
const char* AskPassword(const char* prompt, http_t*, const char*, const char*, void*) {
    static std::string password;
    const PasswordPrompt& ask = InstalledPasswordPrompt();
    if (!ask)
        return nullptr;
    const std::optional<SignIn> answer = ask(prompt ? prompt : "", cupsUser());
    if (!answer)
        return nullptr;
    cupsSetUser(answer->user.c_str());
    password = answer->password;
    return password.c_str();
}

} // namespace

void ThrowIfShutOut() {
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_CUPS_PKI:
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
        throw Error(cupsLastErrorString());
    default:
        break;
    }
}

Connection::~Connection() {
    Close();
}

http_t* Connection::Http() {
    // The prompt installed now answers (libcups's own, on the terminal,
    // where none is). libcups keeps the callback per thread: it is set on
    // the thread that uses the connection.
    cupsSetPasswordCB2(InstalledPasswordPrompt() ? AskPassword : nullptr, nullptr);
    if (!http_) {
        // The scheduler the user's settings name (CUPS_SERVER, client.conf),
        // on its domain socket where it has one. cupsConnectDest would
        // connect by the host name in a queue's URI (localhost, over TCP),
        // which misses a scheduler that listens on its socket alone and
        // signs in without the socket's peer credentials.
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectTimeoutMs, nullptr);
    }
    return http_;
}

void Connection::CheckLastRequest() {
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        Close();
}

void Connection::Close() {
    if (http_)
        httpClose(http_);
    http_ = nullptr;
}

Connection& Scheduler() {
    static Connection connection;
    return connection;
}

Connection& JobScheduler() {
    static Connection connection;
    return connection;
}

} // namespace platform::cups
