#pragma once
// The program's conversation with the CUPS scheduler: IPP requests over
// one kept HTTP connection, and the files the scheduler serves (a queue's
// PPD). Where the scheduler is, and who asks it, is found on first use and
// kept, as the CUPS library keeps it.
#include "platform/httpconnection.h"
#include "platform/ippmessage.h"
#include "platform/serverlocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::cups {

class IppClient {
  public:
    using Failure = HttpConnection::Failure;

    IppClient();

    // A request for `operation` with the character set and language, and
    // requesting-user-name, as every request of the program carries them.
    IppMessage Request(int operation);
    // The printer-uri of `queue` ("ipp://localhost:631/printers/queue").
    std::string PrinterUri(const std::string& queue);
    static std::string ResourceOf(const std::string& queue);
    // The queue a destination names: "queue/instance" is the queue.
    static std::string QueueOf(const std::string& destination) {
        return destination.substr(0, destination.find('/'));
    }

    // Sends `request` (then `document`, in pieces with `between` run after
    // each) to `resource` and returns the scheduler's answer. Throws
    // Failure when no IPP answer comes; an answer with an HTTP error status
    // comes back as an IPP answer of that failure.
    IppMessage Send(const IppMessage& request, const std::string& resource);
    IppMessage Send(const IppMessage& request, const std::string& resource, const char* document,
                    std::size_t size, std::size_t piece, const std::function<void()>& between);

    // GETs a file the scheduler serves.
    HttpAnswer Get(const std::string& resource, const std::string& ifModifiedSince);

    // Whether the scheduler is this machine's.
    bool Local();

    // The reason a failed answer gives: its status-message, else its
    // status's name, as the CUPS library reports it.
    static std::string Reason(const IppMessage& answer);
    static bool Succeeded(const IppMessage& answer) { return answer.code <= kLastSuccessStatus; }

  private:
    // A connection with no request on the way. The window's events,
    // handled while a job's document goes out, may ask the scheduler
    // something themselves: that goes over another connection, kept too.
    class Lease;
    const ServerLocation& Where();
    IppMessage Answer(HttpConnection& http, const HttpAnswer& answer);

    std::vector<std::unique_ptr<HttpConnection>> connections_;
    std::vector<bool> inUse_;
    ServerLocation where_;
    bool found_ = false;
    int nextId_ = 1;
    std::string language_;
};

// The process's connection, made on first use: the queue list, the queue's
// facts and the jobs all go over it.
IppClient& Scheduler();

} // namespace platform::cups
