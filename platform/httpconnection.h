#pragma once
// One HTTP/1.1 connection to the CUPS scheduler, over its domain socket or
// plain TCP, kept open between requests and opened again when the scheduler
// has dropped it. Every wait is bounded. There is no TLS: a scheduler that
// demands it gets a failure saying so, not a hang.
#include "platform/serverlocation.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace platform::cups {

struct HttpAnswer {
    int status = 0;     // 200, 304, 404 …
    std::string reason; // the status line's words ("Not Found")
    std::string body;
    std::string lastModified; // the Last-Modified header, as sent
};

class HttpConnection {
  public:
    // The scheduler cannot be reached, the connection broke, its answer was
    // not HTTP, or it demands encryption (`encryption`).
    class Failure : public std::runtime_error {
      public:
        explicit Failure(const std::string& what, bool encryption = false)
            : std::runtime_error(what), encryption_(encryption) {}
        bool Encryption() const { return encryption_; }

      private:
        bool encryption_;
    };

    explicit HttpConnection(int waitMilliseconds) : wait_(waitMilliseconds) {}
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // POSTs `head` then `body` as one application/ipp request to
    // `resource`; the body goes in pieces of `piece` bytes with `between`
    // run after each (and at least once). A request that only asks is sent
    // again on a fresh connection when a kept one turns out broken.
    HttpAnswer Post(const ServerLocation& where, const std::string& resource,
                    const std::string& head, const char* body, std::size_t bodySize,
                    std::size_t piece, const std::function<void()>& between, bool onlyAsks);
    // GETs `resource`; with `ifModifiedSince` set the scheduler may answer
    // 304 and no body.
    HttpAnswer Get(const ServerLocation& where, const std::string& resource,
                   const std::string& ifModifiedSince);

    void Close();

  private:
    // Sends with `send` and reads the answer, on a fresh connection once
    // more when a kept one broke and the request `onlyAsks`.
    HttpAnswer Exchange(const ServerLocation& where, bool onlyAsks,
                        const std::function<void()>& send);
    void Open(const ServerLocation& where);
    bool StillOpen() const;
    void SendAll(const char* data, std::size_t size);
    HttpAnswer ReadAnswer();
    std::string ReadLine();
    void ReadMore();
    std::string Take(std::size_t count);
    std::string HostHeader(const ServerLocation& where) const;

    int wait_;
    int fd_ = -1;
    std::string pending_; // bytes read past the last answer's end
};

} // namespace platform::cups
