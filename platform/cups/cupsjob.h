#pragma once
// One job on a destination through libcups, in its three steps: made
// (cupsCreateDestJob, which gives the job's id first), its one document
// sent from memory (cupsStartDestDocument, cupsWriteRequestData in pieces),
// and finished (cupsFinishDestDocument, the scheduler's answer). A job that
// fails after it was made is cancelled, so that none is left waiting for
// its document.
#include "platform/cups/destination.h"
#include "platform/joboptions.h"

#include <QByteArray>

#include <cups/cups.h>

#include <functional>
#include <string>

namespace platform::cups {

class CupsJob {
  public:
    // A job for `destination` over `http`, not yet made.
    CupsJob(http_t* http, Destination& destination);
    ~CupsJob();
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

    // Makes the job with these options and returns its id.
    int Create(const JobOptions& options);
    // Sends `document` (a PDF) as the job's one document, running
    // `whileSending` between its pieces.
    void SendDocument(const QByteArray& document, const std::function<void()>& whileSending);
    // Ends the document and takes the scheduler's answer.
    void Finish();
    // Cancels a job made and not finished; nothing when there is none.
    // Returns false when the scheduler could not be told (it is gone): the
    // job is then still there, to be cancelled once it is back.
    bool Cancel();
    // Cancels the job `id` on `queue`; whether the scheduler took it.
    static bool Cancel(http_t* http, const std::string& queue, int id);

    int Id() const { return id_; }

  private:
    // Throws the job's failure: Error("Printer \"NAME\" refused the job:
    // REASON") with libcups's last reason.
    [[noreturn]] void Refused();

    http_t* http_;
    Destination& destination_;
    int id_ = 0;
    bool finished_ = false;
};

} // namespace platform::cups
