/*
 * Stands between libcups clients and a scheduler on the same machine, reading each HTTP request
 * whole and sending it on over a second connection, so that a test can spoil the exchange for a
 * chosen IPP operation. One thread accepts connections and gives each one it keeps a thread, which
 * serves requests in turn until a side fails, a fault closes the client or the proxy stops. The
 * test sets faults and reads results while those threads run, so that state is kept under one
 * mutex; the stop flag is atomic instead.
 */
#include "tests/support/schedulerproxy.h"

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// How long the accept loop, an idle client connection and a held answer wait before looking at
// stopping_ again.
constexpr int kPollMs = 20;

// libcups writes an answer here to cut it.
ssize_t Append(void* to, ipp_uchar_t* bytes, size_t count) {
    static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(bytes), count);
    return static_cast<ssize_t>(count);
}

// The rest of a message's body, as libcups decodes it.
std::string ReadBody(http_t* http) {
    std::string body;
    char piece[32768];
    ssize_t read = 0;
    // Zero marks the body's end and a negative count a failure; either ends the loop, and the
    // caller gets what was read until then.
    while ((read = httpRead2(http, piece, sizeof piece)) > 0)
        body.append(piece, static_cast<std::size_t>(read));
    return body;
}

} // namespace

// Accept fills this in and Serve uses it, but only the destructor closes http, after joining the
// thread, so the descriptor stays valid for both.
struct SchedulerProxy::Client {
    http_t* http = nullptr;
    std::thread thread;
};

SchedulerProxy::SchedulerProxy(int port) : schedulerPort_(port) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, which getsockname reads back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        listen(listener_, 16) ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length))
        throw std::runtime_error("the scheduler proxy cannot listen");
    port_ = ntohs(address.sin_port);
    // Started last: if the constructor throws before this, there is no running thread left to
    // join.
    acceptor_ = std::thread([this] { Accept(); });
}

SchedulerProxy::~SchedulerProxy() {
    // Set before Heal wakes the held answers, so that WaitWhileHeld returns false and they are
    // dropped instead of sent.
    stopping_ = true;
    Heal();
    // Only the acceptor adds to clients_, so once it has ended the list can be walked without a
    // lock.
    acceptor_.join();
    close(listener_);
    for (auto& client : clients_) {
        // Wakes a thread blocked on this connection; closing it must wait for the join, as the
        // thread still uses it.
        shutdown(httpGetFd(client->http), SHUT_RDWR);
        client->thread.join();
        httpClose(client->http);
    }
}

std::string SchedulerProxy::Server() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void SchedulerProxy::Break(ipp_op_t operation, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A request that has already looked up its fault keeps that one; the change meets later
    // lookups.
    faults_[operation] = fault;
}

void SchedulerProxy::Heal() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
    // Clears both the count to arm and the refusals still due, or new connections would go on
    // being closed.
    refusalsAfterBreaking_ = 0;
    refusals_ = 0;
    ++releases_;
    released_.notify_all();
}

void SchedulerProxy::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++releases_;
    released_.notify_all();
}

void SchedulerProxy::RefuseAfterBreaking(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Refuses nothing yet: Serve copies the count into refusals_ whenever a fault strikes, and it
    // stays set until Heal.
    refusalsAfterBreaking_ = count;
}

std::vector<std::string> SchedulerProxy::JobAttributes(ipp_op_t operation) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = jobAttributes_.find(operation);
    return found == jobAttributes_.end() ? std::vector<std::string>() : found->second;
}

int SchedulerProxy::Broken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return broken_;
}

SchedulerProxy::Fault SchedulerProxy::FaultOf(ipp_op_t operation) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = faults_.find(operation);
    return found == faults_.end() ? Fault::None : found->second;
}

void SchedulerProxy::Accept() {
    while (!stopping_) {
        // The wait is bounded because a blocking accept would keep the destructor's join from
        // returning.
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        http_t* http = httpAcceptConnection(listener_, 1);
        if (!http)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (refusals_ > 0) {
                --refusals_;
                httpClose(http);
                continue;
            }
        }
        // Idle between requests for as long as the client keeps it.
        httpSetTimeout(
            http, kPollMs / 1000.0,
            [](http_t*, void* proxy) {
                // Called when a read times out: 1 goes on waiting, 0 fails the read, which lets
                // Serve end.
                return static_cast<SchedulerProxy*>(proxy)->stopping_ ? 0 : 1;
            },
            this);
        // Held by pointer, so that the reference given to the thread stays good when the vector
        // grows.
        clients_.push_back(std::make_unique<Client>());
        Client& client = *clients_.back();
        client.http = http;
        client.thread = std::thread([this, &client] { Serve(client); });
    }
}

void SchedulerProxy::Record(ipp_t* request) {
    std::vector<std::string> attributes;
    for (ipp_attribute_t* attribute = ippFirstAttribute(request); attribute;
         attribute = ippNextAttribute(request)) {
        // Attributes without a name only separate groups. A job attribute copies of 2 is kept as
        // "copies=2".
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB || !ippGetName(attribute))
            continue;
        char value[IPP_MAX_LENGTH];
        ippAttributeString(attribute, value, sizeof value);
        attributes.push_back(std::string(ippGetName(attribute)) + "=" + value);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    jobAttributes_[ippGetOperation(request)] = std::move(attributes);
}

bool SchedulerProxy::WaitWhileHeld(int clientFd) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A count, not a flag, tells a new release from earlier ones: a hold begun at 3 ends when the
    // count reaches 4.
    const int releases = releases_;
    while (releases_ == releases && !stopping_) {
        released_.wait_for(lock, std::chrono::milliseconds(kPollMs));
        // Looks without blocking, since the mutex is held again here.
        pollfd peer{clientFd, POLLIN | POLLRDHUP, 0};
        if (poll(&peer, 1, 0) > 0 && (peer.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLIN)))
            return false; // the client gave up (it sends nothing while it waits)
    }
    return !stopping_;
}

void SchedulerProxy::Serve(Client& connection) {
    http_t* client = connection.http;
    http_t* scheduler = httpConnect2("127.0.0.1", schedulerPort_, nullptr, AF_INET,
                                     HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
    while (scheduler && !stopping_) {
        char resource[HTTP_MAX_URI];
        const http_state_t state = httpReadRequest(client, resource, sizeof resource);
        if (state != HTTP_STATE_POST && state != HTTP_STATE_GET)
            break;
        http_status_t status = HTTP_STATUS_CONTINUE;
        while ((status = httpUpdate(client)) == HTTP_STATUS_CONTINUE) {
        }
        if (status != HTTP_STATUS_OK)
            break;

        if (state == HTTP_STATE_GET) {
            httpClearFields(scheduler);
            httpSetField(scheduler, HTTP_FIELD_IF_MODIFIED_SINCE,
                         httpGetField(client, HTTP_FIELD_IF_MODIFIED_SINCE));
            if (httpGet(scheduler, resource))
                break;
            while ((status = httpUpdate(scheduler)) == HTTP_STATUS_CONTINUE) {
            }
            const std::string body = ReadBody(scheduler);
            httpClearFields(client);
            httpSetField(client, HTTP_FIELD_CONTENT_TYPE,
                         httpGetField(scheduler, HTTP_FIELD_CONTENT_TYPE));
            httpSetField(client, HTTP_FIELD_LAST_MODIFIED,
                         httpGetField(scheduler, HTTP_FIELD_LAST_MODIFIED));
            httpSetLength(client, body.size());
            if (httpWriteResponse(client, status) ||
                (!body.empty() && httpWrite2(client, body.data(), body.size()) < 0))
                break;
            httpFlushWrite(client);
            continue;
        }

        // A client that asked for this go-ahead may hold its body back until it comes, so it must
        // precede ippRead.
        if (httpGetExpect(client) == HTTP_STATUS_CONTINUE &&
            httpWriteResponse(client, HTTP_STATUS_CONTINUE))
            break;
        ipp_t* request = ippNew();
        ipp_state_t read = IPP_STATE_IDLE;
        while ((read = ippRead(client, request)) != IPP_STATE_DATA && read != IPP_STATE_ERROR) {
        }
        if (read == IPP_STATE_ERROR) {
            ippDelete(request);
            break;
        }
        const std::string document = ReadBody(client);
        // Must come before cupsDoIORequest, which frees the request.
        Record(request);
        const Fault fault = FaultOf(ippGetOperation(request));
        if (fault == Fault::LoseRequest) {
            // The whole document's length is announced but half is written: of 1001 bytes, 500 go
            // out, so the scheduler sees the request end early.
            if (cupsSendRequest(scheduler, request, resource, document.size()) ==
                HTTP_STATUS_CONTINUE)
                cupsWriteRequestData(scheduler, document.data(), document.size() / 2);
            httpFlushWrite(scheduler);
            std::lock_guard<std::mutex> lock(mutex_);
            ++broken_;
            // Set before the client's connection closes, so that a client reconnecting at once is
            // already refused.
            refusals_ = refusalsAfterBreaking_;
            ippDelete(request);
            break;
        }
        // The document goes from a file in memory, as libcups sends files.
        const int file = memfd_create("proxied-document", MFD_CLOEXEC);
        // Writing leaves the offset at the end; without the seek back, libcups would find nothing
        // to send.
        if (file < 0 ||
            write(file, document.data(), document.size()) !=
                static_cast<ssize_t>(document.size()) ||
            lseek(file, 0, SEEK_SET) != 0) {
            if (file >= 0)
                close(file);
            ippDelete(request);
            break;
        }
        // Made while the request still exists, as it takes its request id and version from it.
        ipp_t* bare = ippNewResponse(request);
        ipp_t* answer = cupsDoIORequest(scheduler, request, resource, file, -1); // frees request
        close(file);
        // After the swap bare holds the real answer, which is deleted next. A missing answer is
        // not replaced.
        if (answer && fault == Fault::DropJobId)
            std::swap(answer, bare);
        ippDelete(bare);
        if (!answer)
            break; // the scheduler has gone: so does the client's connection
        // Counted before a hold begins, so a test that sees Broken rise knows the scheduler has
        // already answered.
        if (fault != Fault::None) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++broken_;
            refusals_ = refusalsAfterBreaking_;
        }
        // Only Hold waits here; once released, its answer is written like any other.
        if (fault == Fault::Lose || (fault == Fault::Hold && !WaitWhileHeld(httpGetFd(client)))) {
            ippDelete(answer);
            break;
        }
        // Read to its end, the answer is written again from its start.
        ippSetState(answer, IPP_STATE_IDLE);
        httpClearFields(client);
        httpSetField(client, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(client, ippLength(answer));
        bool written = httpWriteResponse(client, HTTP_STATUS_OK) == 0;
        if (written && fault == Fault::Cut) {
            std::string bytes;
            ippWriteIO(&bytes, Append, 1, nullptr, answer);
            // The header gave the full length, so for an answer of 400 bytes the client gets 200
            // and then the connection's end.
            httpWrite2(client, bytes.data(), bytes.size() / 2);
            httpFlushWrite(client);
            written = false;
        } else if (written) {
            written = ippWrite(client, answer) != IPP_STATE_ERROR;
        }
        ippDelete(answer);
        if (!written)
            break;
    }
    if (scheduler)
        httpClose(scheduler);
    // Ends the connection for the client now, while leaving the descriptor open for the
    // destructor's own shutdown.
    shutdown(httpGetFd(client), SHUT_RDWR);
}

} // namespace testing_support
