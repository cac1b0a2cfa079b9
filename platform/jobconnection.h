#pragma once
// The run's one connection to the CUPS scheduler for its jobs. When a job
// opens, the queue is asked whether it would take it (Validate-Job, which
// makes nothing); when it closes, the job goes as one Print-Job with its
// document. The scheduler makes a job only from a whole request, so a
// hand-over cut off on the way leaves no job behind to cancel. Only built
// where libcups is.
#ifdef BRELLOC_HAVE_CUPS

#include <QByteArray>

#include <functional>
#include <string>
#include <utility>
#include <vector>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

namespace platform::cups {

using Options = std::vector<std::pair<std::string, std::string>>;

// What the queue answered when asked whether it would take a job.
struct Checked {
    bool vanished = false; // the scheduler knows no such queue, or cannot be reached
    std::string refusal;   // the scheduler's reason when it would not take the job
};

class JobConnection {
  public:
    JobConnection() = default;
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
    http_t* Connection();
    void Drop();

    http_t* http_ = nullptr;
};

// The process's one connection, made on first use.
JobConnection& Jobs();

} // namespace platform::cups

#endif
