#pragma once
// The run's one connection to the CUPS scheduler for its jobs. When a job
// opens, the queue is asked whether it would take it (Validate-Job, which
// makes nothing); when it closes, the job goes as one Print-Job with its
// document. The scheduler makes a job only from a whole request, so a
// hand-over cut off on the way leaves no job behind to cancel. Only built
// where CUPS is the printing system.
#ifdef BRELLOC_HAVE_CUPS

#include "platform/jobattributes.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <string>

namespace platform::cups {

class IppClient;

// What the queue answered when asked whether it would take a job.
struct Checked {
    bool vanished = false; // the scheduler knows no such queue, or cannot be reached
    std::string refusal;   // the scheduler's reason when it would not take the job
};

class JobConnection {
  public:
    // A connection of its own, or the one shared with the queue's facts.
    JobConnection();
    explicit JobConnection(IppClient& shared);
    ~JobConnection();
    JobConnection(const JobConnection&) = delete;
    JobConnection& operator=(const JobConnection&) = delete;

    // Asks `queue` (a name, perhaps "queue/instance") whether it would take
    // a job with these options; no job is made.
    Checked Validate(const std::string& queue, const std::string& title, const Options& options);

    // Prints `document` (a PDF) as one job with these options and returns
    // the scheduler's job id, running `whileSending` at least once, between
    // its pieces. On failure platform::Error names the queue and the reason.
    int Print(const std::string& queue, const std::string& title, const Options& options,
              const QByteArray& document, const std::function<void()>& whileSending);

  private:
    std::unique_ptr<IppClient> own_;
    IppClient* client_;
};

// The process's one connection, the one the queues are asked over.
JobConnection& Jobs();

} // namespace platform::cups

#endif
