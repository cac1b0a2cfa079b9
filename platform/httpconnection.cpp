/*
 * Carries requests to the scheduler over a single non-blocking socket and turns the bytes that
 * come back into an HttpAnswer. Post and Get each wrap their sending in a lambda for Exchange,
 * which reuses or opens the connection, runs the lambda and then calls ReadAnswer. Received bytes
 * gather in pending_, from which ReadLine and Take cut what they need, so bytes read too far wait
 * there for the next call. Trouble travels as a Failure; Exchange closes the socket on it, so that
 * the next request begins on a fresh one.
 */
#include "platform/httpconnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::cups {

namespace {

constexpr int kUpgradeRequired = 426;
// No answer line or chunk header the scheduler sends is longer; a longer
// one is not HTTP.
constexpr std::size_t kLongestLine = 65536;

const char* const kEncryptionDemanded =
    "The printing system demands an encrypted connection, which this program does not make";

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void FailWithErrno() {
    throw HttpConnection::Failure(std::strerror(errno));
}

[[noreturn]] void NotHttp() {
    throw HttpConnection::Failure("The printing system's answer is not HTTP");
}

// Waits until `fd` is ready for `events`, at most `milliseconds`.
void Await(int fd, short events, int milliseconds) {
    pollfd ready{fd, events, 0};
    for (;;) {
        const int count = poll(&ready, 1, milliseconds);
        // An error or hang-up on the socket also counts as ready; the call that follows the wait
        // then reports it.
        if (count > 0)
            return;
        if (count == 0)
            throw HttpConnection::Failure("The printing system does not answer");
        // A signal that interrupts poll is no failure: the wait starts over.
        if (errno != EINTR)
            FailWithErrno();
    }
}

// Takes over the non-blocking `fd`: it comes back connected, or it is closed here and the result
// is -1 with errno set. When the wait runs out it is closed too, and Await's Failure goes on to
// the caller.
int Connected(int fd, const sockaddr* address, socklen_t size, int milliseconds) {
    // A domain socket whose queue of new connections is full says so at
    // once; it is asked again until the wait is over.
    constexpr int kRetryMilliseconds = 10;
    int status = connect(fd, address, size);
    for (int waited = 0; status != 0 && errno == EAGAIN && waited < milliseconds;
         waited += kRetryMilliseconds) {
        // With no descriptors to watch, poll is a plain sleep. A limit of 30000 allows 3000 such
        // sleeps of 10 ms.
        poll(nullptr, 0, kRetryMilliseconds);
        status = connect(fd, address, size);
    }
    if (status != 0) {
        if (errno != EINPROGRESS) {
            // close may overwrite errno, which the caller turns into the message.
            const int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        try {
            Await(fd, POLLOUT, milliseconds);
        } catch (...) {
            close(fd);
            throw;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // Becoming writable says only that the attempt has ended; SO_ERROR says whether it
        // succeeded.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

int ConnectSocket(const std::string& path, int milliseconds) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well: where sun_path has 108 bytes, as on Linux, 107
    // characters are the most.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking, so that connect, send and recv return at once and Await does the waiting;
    // close-on-exec keeps the socket out of programs this process starts.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    return Connected(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address, milliseconds);
}

int ConnectHost(const std::string& host, int port, int milliseconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (status != 0)
        throw HttpConnection::Failure(gai_strerror(status));
    int fd = -1;
    // Stands when no address gets as far as a connection attempt, because a failed socket call
    // leaves it unchanged.
    int error = ECONNREFUSED;
    for (addrinfo* at = found; at && fd < 0; at = at->ai_next) {
        const int candidate =
            socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (candidate < 0)
            continue;
        try {
            fd = Connected(candidate, at->ai_addr, at->ai_addrlen, milliseconds);
        } catch (...) {
            // Connected has closed the candidate already; the address list is still to be freed
            // before the Failure goes on.
            freeaddrinfo(found);
            throw;
        }
        if (fd < 0)
            error = errno;
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        const int on = 1;
        // Without this, a small last piece could be held back until the earlier ones are
        // acknowledged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    // freeaddrinfo may have changed errno, which Open reads when the result is -1.
    errno = error;
    return fd;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole non-negative number in `text` of `base`, or -1.
long long Number(const std::string& text, int base) {
    // Fifteen digits are at most 60 bits even in base 16, so strtoll cannot overflow.
    if (text.empty() || text.size() > 15)
        return -1;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, base);
    // Text left over makes the whole invalid: in base 16 "1f" gives 31, in base 10 it gives -1.
    return *end == '\0' && value >= 0 ? value : -1;
}

} // namespace

HttpConnection::~HttpConnection() {
    Close();
}

// May be called again on a closed connection. Leftover bytes go too, or they would be taken for
// the start of the next connection's answer.
void HttpConnection::Close() {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    pending_.clear();
}

// Expects no open socket, as fd_ is overwritten; Exchange sees to that. A socket path takes
// precedence over host and port.
void HttpConnection::Open(const ServerLocation& where) {
    if (where.encryptionRequired)
        throw Failure(kEncryptionDemanded, true);
    fd_ = where.socketPath.empty() ? ConnectHost(where.host, where.port, wait_)
                                   : ConnectSocket(where.socketPath, wait_);
    if (fd_ < 0)
        FailWithErrno();
}

bool HttpConnection::StillOpen() const {
    // A kept connection the scheduler has closed reads as its end at once.
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, 0) == 0)
        return true;
    char byte = 0;
    // Peeking leaves the byte for ReadMore. The end of the connection gives 0 and an error -1, and
    // both count as closed.
    return recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void HttpConnection::SendAll(const char* data, std::size_t size) {
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a connection the scheduler has closed would raise
        // SIGPIPE, which by default ends the process; this way it is an ordinary error.
        const ssize_t sent = send(fd_, data, size, MSG_NOSIGNAL);
        if (sent > 0) {
            // send may accept only part: if 16000 of 20000 bytes go, the next round offers the
            // remaining 4000.
            data += sent;
            size -= static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Await(fd_, POLLOUT, wait_);
        } else if (sent < 0 && errno != EINTR) {
            FailWithErrno();
        }
    }
}

// Returns only after adding at least one byte to pending_, so callers can loop on it until they
// have enough.
void HttpConnection::ReadMore() {
    char buffer[16384];
    for (;;) {
        const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got > 0) {
            pending_.append(buffer, static_cast<std::size_t>(got));
            return;
        }
        if (got == 0)
            throw Failure("The printing system closed the connection");
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            Await(fd_, POLLIN, wait_);
        else if (errno != EINTR)
            FailWithErrno();
    }
}

std::string HttpConnection::ReadLine() {
    std::size_t end = 0;
    while ((end = pending_.find('\n')) == std::string::npos) {
        if (pending_.size() > kLongestLine)
            NotHttp();
        ReadMore();
    }
    std::string line = pending_.substr(0, end);
    // The line feed goes too: "HTTP/1.1 200 OK\r\nDate" yields "HTTP/1.1 200 OK" and leaves "Date"
    // pending.
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string HttpConnection::Take(std::size_t count) {
    while (pending_.size() < count)
        ReadMore();
    std::string bytes = pending_.substr(0, count);
    pending_.erase(0, count);
    return bytes;
}

HttpAnswer HttpConnection::ReadAnswer() {
    HttpAnswer answer;
    // Stays -1 while no usable Content-Length is known, which is different from a stated length of
    // 0.
    long long length = -1;
    bool chunked = false;
    bool closes = false;
    do {
        const std::string status = ReadLine();
        // "HTTP/1.1 200" has 12 characters, the fewest that hold a status: its digits start at
        // index 9, and the reason after the next space at 13.
        if (status.rfind("HTTP/1.", 0) != 0 || status.size() < 12)
            NotHttp();
        answer.status = static_cast<int>(Number(status.substr(9, 3), 10));
        if (answer.status < 100)
            NotHttp();
        answer.reason = status.size() > 13 ? status.substr(13) : std::string();
        // HTTP/1.0 closes after the answer unless a Connection field says keep-alive; HTTP/1.1
        // stays open unless it says close.
        closes = status.compare(0, 8, "HTTP/1.0") == 0;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos)
                NotHttp();
            const std::string field = Lower(line.substr(0, colon));
            const std::string value = Trimmed(line.substr(colon + 1));
            if (field == "content-length")
                length = Number(value, 10);
            else if (field == "transfer-encoding")
                chunked = Lower(value) == "chunked";
            else if (field == "connection")
                closes = Lower(value) == "close" || (closes && Lower(value) != "keep-alive");
            else if (field == "last-modified")
                answer.lastModified = value;
        }
    } while (answer.status < 200); // 100 Continue goes before the answer
    // Thrown with the body unread, which does no harm because Exchange closes the connection.
    if (answer.status == kUpgradeRequired)
        throw Failure(kEncryptionDemanded, true);
    if (answer.status == 204 || answer.status == 304) {
        // no body
    } else if (chunked) {
        for (;;) {
            const std::string header = ReadLine();
            // The size is hexadecimal and may carry an extension after a semicolon: "1a;x"
            // announces 26 bytes.
            const long long size = Number(Trimmed(header.substr(0, header.find(';'))), 16);
            if (size < 0)
                NotHttp();
            if (size == 0)
                break;
            answer.body += Take(static_cast<std::size_t>(size));
            // A line end follows each chunk's data; anything before it means the sizes do not
            // match the data.
            if (!ReadLine().empty())
                NotHttp();
        }
        // Read up to the closing empty line, or these fields would be taken for the start of the
        // next answer.
        while (!ReadLine().empty()) {
            // trailer fields, unused
        }
    } else if (length >= 0) {
        answer.body = Take(static_cast<std::size_t>(length));
    } else {
        // The answer ends with the connection.
        try {
            for (;;)
                ReadMore();
        } catch (const Failure&) {
        }
        // The header lines are already cut off, so what is pending is the body.
        answer.body.swap(pending_);
        closes = true;
    }
    if (closes)
        Close();
    return answer;
}

std::string HttpConnection::HostHeader(const ServerLocation& where) const {
    if (!where.socketPath.empty())
        return "localhost";
    // A colon marks an IPv6 address, which needs brackets to set it apart from the port: "::1"
    // becomes "[::1]:631".
    const bool bare = where.host.find(':') != std::string::npos;
    return (bare ? "[" + where.host + "]" : where.host) + ":" + std::to_string(where.port);
}

HttpAnswer HttpConnection::Exchange(const ServerLocation& where, bool onlyAsks,
                                    const std::function<void()>& send) {
    // Runs at most twice: a failure on the second attempt is thrown on.
    for (int attempt = 0;; ++attempt) {
        bool kept = fd_ >= 0;
        if (kept && !StillOpen()) {
            Close();
            kept = false;
        }
        if (fd_ < 0)
            Open(where);
        try {
            // May run a second time, so `send` has to produce the whole request anew on each call.
            send();
            return ReadAnswer();
        } catch (const Failure& failure) {
            Close();
            // Only a kept connection may have gone stale unnoticed. A request that does more than
            // ask is not repeated, since the scheduler may have acted on it before the break.
            if (failure.Encryption() || !kept || !onlyAsks || attempt > 0)
                throw;
        }
    }
}

HttpAnswer HttpConnection::Post(const ServerLocation& where, const std::string& resource,
                                const std::string& head, const char* body, std::size_t bodySize,
                                std::size_t piece, const std::function<void()>& between,
                                bool onlyAsks) {
    return Exchange(where, onlyAsks, [&] {
        const std::string request = "POST " + resource + " HTTP/1.1\r\nHost: " + HostHeader(where) +
                                    "\r\nContent-Type: application/ipp\r\nContent-Length: " +
                                    std::to_string(head.size() + bodySize) + "\r\n\r\n" + head;
        SendAll(request.data(), request.size());
        std::size_t at = 0;
        do {
            // With a piece of 4000, a body of 10000 goes as 4000, 4000 and 2000. `piece` must be
            // above 0 when there is a body, or the loop would not advance.
            const std::size_t length = std::min(piece, bodySize - at);
            if (length > 0)
                SendAll(body + at, length);
            at += length;
            if (between)
                between();
        } while (at < bodySize);
    });
}

HttpAnswer HttpConnection::Get(const ServerLocation& where, const std::string& resource,
                               const std::string& ifModifiedSince) {
    // A GET changes nothing at the scheduler, so it may be repeated.
    return Exchange(where, true, [&] {
        std::string request =
            "GET " + resource + " HTTP/1.1\r\nHost: " + HostHeader(where) + "\r\n";
        if (!ifModifiedSince.empty())
            request += "If-Modified-Since: " + ifModifiedSince + "\r\n";
        request += "\r\n";
        SendAll(request.data(), request.size());
    });
}

} // namespace platform::cups
