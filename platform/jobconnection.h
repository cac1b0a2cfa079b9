#pragma once
// The run's one connection to the CUPS scheduler for its jobs: a job is
// created when it opens and gets its one document when it closes. A job
// whose hand-over fails is cancelled; when the scheduler cannot be reached
// for that, it is cancelled at the next contact. Only built where libcups is.
#ifdef BRELLOC_HAVE_CUPS

#include <QByteArray>

#include <functional>
#include <string>
#include <utility>
#include <vector>

typedef struct _http_s http_t;

namespace platform::cups {

using Options = std::vector<std::pair<std::string, std::string>>;

// What became of Create-Job.
struct Created {
    int job = 0;           // the scheduler's id; 0 when none was made
    bool vanished = false; // the scheduler knows no such queue, or cannot be reached
    std::string refusal;   // the scheduler's reason when it refused the job
};

class JobConnection {
  public:
    JobConnection() = default;
    ~JobConnection();
    JobConnection(const JobConnection&) = delete;
    JobConnection& operator=(const JobConnection&) = delete;

    // Creates a job on `queue` (a name, perhaps "queue/instance") with the
    // job's options; jobs left to cancel are cancelled first.
    Created Create(const std::string& queue, const std::string& title, const Options& options);

    // Sends `document` (a PDF) as the job's one and last document, running
    // `whileSending` at least once, between its pieces. On failure the job
    // is cancelled and platform::Error names the queue and the reason.
    void Send(const std::string& queue, int job, const QByteArray& document,
              const std::function<void()>& whileSending);

    // Cancels a job that will get no document.
    void Cancel(const std::string& queue, int job);

    // The jobs that could not be cancelled yet, as (queue, id).
    const std::vector<std::pair<std::string, int>>& LeftToCancel() const { return leftovers_; }

  private:
    http_t* Connection();
    void Drop();
    bool CancelNow(const std::string& queue, int job);
    void CancelLeftovers();

    http_t* http_ = nullptr;
    std::vector<std::pair<std::string, int>> leftovers_;
};

// The process's one connection, made on first use.
JobConnection& Jobs();

} // namespace platform::cups

#endif
