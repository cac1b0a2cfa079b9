#pragma once
// A connection to the CUPS scheduler, kept for the run, through libcups: opened
// on first use with the encryption the user's settings ask for
// (cupsEncryption), and opened again after a request found the scheduler
// gone. libcups signs in on it as it does by itself (peer credentials on the
// domain socket, else a password from the installed prompt).
#include <cups/cups.h>

namespace platform::cups {

class Connection {
  public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection, opened when there is none; null when the scheduler
    // cannot be reached.
    http_t* Http();
    // To be called after a request: when it failed for want of the
    // scheduler, the next use opens the connection afresh.
    void CheckLastRequest();

  private:
    void Close();

    http_t* http_ = nullptr;
};

// Throws Error with libcups's reason when the last request failed because
// the scheduler would not let this user in (no password given, a wrong one,
// or Cancel in the password prompt) or the encryption it demands could not
// be made; a request that found nothing is no such failure.
void ThrowIfShutOut();

// The process's connection for what it asks the scheduler.
Connection& Scheduler();
// The connection the jobs go over: a request that the window's events make
// while a job's document goes out (they are handled between its pieces)
// goes over the other, not into the document.
Connection& JobScheduler();

} // namespace platform::cups
