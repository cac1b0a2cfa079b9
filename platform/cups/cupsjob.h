#pragma once
// One job on a destination through libcups, in its three steps: made
// (cupsCreateDestJob, which gives the job's id first), its one document
// sent from memory (cupsStartDestDocument, cupsWriteRequestData in pieces),
// and finished (cupsFinishDestDocument, the scheduler's answer). Each step
// has the connection's time limit. Once the job has its id, a step whose
// answer is lost, cut off or late is settled by the job itself: asked for
// by its id afresh, it tells whether the scheduler holds it to print.
#include "platform/cups/connection.h"
#include "platform/cups/destination.h"
#include "platform/joboptions.h"

#include <QByteArray>

#include <cups/cups.h>

#include <functional>
#include <string>

namespace platform::cups {

class CupsJob {
  public:
    // A job for `destination` over `connection`, not yet made.
    CupsJob(Connection& connection, Destination& destination);
    ~CupsJob();
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

    // Makes the job with these options and returns its id. An answer that
    // takes the job without telling its id, or one that goes missing, is no
    // refusal: the job is the newest of this user's on the queue still
    // waiting for its document, when there is one.
    int Create(const JobOptions& options);
    // Sends `document` (a PDF) as the job's one document, running
    // `whileSending` between its pieces.
    void SendDocument(const QByteArray& document, const std::function<void()>& whileSending);
    // Ends the document and takes the scheduler's answer.
    void Finish();

    // Whether the last step failed for want of the scheduler's answer (the
    // connection closed or cut, or its time ran out), not because the
    // scheduler refused.
    bool AnswerMissing() const { return answerMissing_; }

    // What the scheduler says of the job, asked by its id on a fresh
    // connection.
    enum class Fate {
        Taken,   // pending, held, processing or completed: it prints
        Ended,   // cancelled, aborted or unknown there; FateReason tells why
        Waiting, // made, its document not all there: it will not print
        Unknown, // the scheduler did not answer
    };
    Fate AskFate();
    const std::string& FateReason() const { return fateReason_; }

    // Cancels a job made and not finished; nothing when there is none.
    // Returns false when the scheduler could not be told (it is gone): the
    // job is then still there, to be cancelled once it is back.
    bool Cancel();
    // Cancels the job `id` on `queue`; whether the scheduler took it.
    static bool Cancel(http_t* http, const std::string& queue, int id);

    int Id() const { return id_; }

  private:
    // After a failed step: throws Error("The printing system does not
    // answer") when its time ran out, else the job's failure:
    // Error("Printer \"NAME\" refused the job: REASON") with libcups's last
    // reason.
    [[noreturn]] void Refused();
    // The id of the job just made whose answer told none; 0 when there is
    // no such job.
    int FindMadeJob(http_t* http) const;

    Connection& connection_;
    Destination& destination_;
    http_t* http_ = nullptr;
    int id_ = 0;
    bool finished_ = false;
    bool answerMissing_ = false;
    std::string fateReason_;
};

} // namespace platform::cups
