#pragma once
// A connection to the CUPS scheduler, kept for the run, through libcups: opened
// on first use with the encryption the user's settings ask for
// (cupsEncryption), and opened again after a request found the scheduler
// gone or did not get its answer in time. libcups signs in on it as it does
// by itself (peer credentials on the domain socket, else a password from the
// installed prompt).
//
// What a user waits on goes in steps (a measurement, a job made, its
// document sent, a job's state asked), each begun by Http() and given one
// time limit as a whole, the connection made within it: libcups would
// otherwise wait afresh on every read, and a scheduler that has stopped
// would hold the window for good.
#include <cups/cups.h>

#include <chrono>

namespace platform::cups {

class Connection {
  public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Begins a step and returns the connection, opened when there is none;
    // null when the scheduler cannot be reached.
    http_t* Http();
    // After a request that got no answer: the connection opened afresh
    // within the same step, after a moment (a scheduler starting again is
    // back soon); null once the step's time is over.
    http_t* Again();
    // Whether the step's time ran out before the scheduler answered.
    bool Silent() const { return silent_; }
    // To be called after a request: when it failed for want of the
    // scheduler, or ran out of time (its answer may still come, and must
    // not be read as the next one's), the next use opens the connection
    // afresh.
    void CheckLastRequest();
    // Throws Error("The printing system does not answer"), the connection
    // closed, when the step's time ran out.
    void ThrowIfSilent();
    // Closes the connection; the next use opens it afresh.
    void Close();

  private:
    // Gives the step its whole time again: the time a user took to answer
    // the password prompt is none of the scheduler's.
    void Resume();
    // Opens the connection within what is left of the step.
    void Open();
    // libcups's timeout callback: waits on while the step has time left.
    static int StillWaiting(http_t* http, void* connection);
    // libcups's password callback: the installed prompt answers; the time
    // the user took is not the scheduler's, so the step begins again.
    static const char* AskPassword(const char* prompt, http_t* http, const char* method,
                                   const char* resource, void* data);

    http_t* http_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool silent_ = false;
};

// How long a step may take; tests shorten it to reach it at once.
std::chrono::milliseconds StepLimit();
void SetStepLimit(std::chrono::milliseconds limit);

// Throws Error with libcups's reason when the last request failed because
// the scheduler would not let this user in (no password given, a wrong one,
// or Cancel in the password prompt) or the encryption it demands could not
// be made; a request that found nothing is no such failure.
void ThrowIfShutOut();

// The process's one connection for what it asks the scheduler, jobs
// included: every request goes from the printer service's one worker, one
// after the other, so none can come between a job's pieces.
Connection& Scheduler();

} // namespace platform::cups
