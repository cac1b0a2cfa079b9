#pragma once
// A proxy of the tests' own between libcups and the private scheduler's
// TCP listener, which breaks the scheduler's answers to one IPP operation as
// a bad network or a scheduler in trouble would: the request goes on to the
// scheduler and is carried out there, and then its answer is lost (the
// client's connection closed), held (until the test releases it, or the
// client gives up and closes), cut off midway, or rewritten to a bare
// successful-ok without the job's id; or a request's document is cut off on
// its way to the scheduler. It keeps the job attributes of the last request
// of each operation, as the scheduler got them. Every other request and answer passes
// as it is, GETs (a queue's PPD) too.
//
// The proxy speaks HTTP and IPP through libcups's own server side
// (httpAcceptConnection, httpReadRequest, ippRead, httpWriteResponse), one
// thread per client connection, each with a connection of its own to the
// scheduler.
#include <cups/ipp.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class SchedulerProxy {
  public:
    enum class Fault {
        None,
        Lose,        // the client's connection is closed instead of the answer
        LoseRequest, // half the request's document reaches the scheduler, then
                     // both connections are closed
        Hold,        // the answer waits for Release, or for the client to close
        Cut,         // half the answer, then the connection is closed
        DropJobId,   // successful-ok with no job-id (nor anything else of the job)
    };

    // Listens on a free port of 127.0.0.1 for the scheduler at 127.0.0.1:`port`.
    explicit SchedulerProxy(int port);
    // Closes every connection and ends its threads.
    ~SchedulerProxy();
    SchedulerProxy(const SchedulerProxy&) = delete;
    SchedulerProxy& operator=(const SchedulerProxy&) = delete;

    // Where a client reaches the scheduler through it, as CUPS_SERVER holds it.
    std::string Server() const;

    // Every answer to `operation` meets `fault` from now on (None: passes).
    void Break(ipp_op_t operation, Fault fault);
    // Every answer passes again; the answers held go on.
    void Heal();
    // The answers held now go on; later ones are held again.
    void Release();
    // Once an answer has met its fault, the next `count` connections are
    // closed as soon as they are made, as by a scheduler starting again.
    void RefuseAfterBreaking(int count);
    // The job attributes ("name=value") of the last request of `operation`
    // that passed.
    std::vector<std::string> JobAttributes(ipp_op_t operation) const;
    // How many answers have met their fault so far.
    int Broken() const;

  private:
    struct Client;
    void Accept();
    void Serve(Client& client);
    Fault FaultOf(ipp_op_t operation) const;
    void Record(ipp_t* request);
    // Waits while the answer is held; false when the client closed meanwhile.
    bool WaitWhileHeld(int clientFd);

    int schedulerPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<int, Fault> faults_;
    std::map<int, std::vector<std::string>> jobAttributes_;
    int releases_ = 0;
    int refusalsAfterBreaking_ = 0;
    int refusals_ = 0;
    int broken_ = 0;
    std::vector<std::unique_ptr<Client>> clients_;
    std::thread acceptor_;
};

} // namespace testing_support
