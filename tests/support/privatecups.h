#pragma once
// A CUPS scheduler of the tests' own, never the system's.
//
// PrivateCups starts cupsd in a temporary folder of its own (its own
// configuration, spool, logs, printcap, and a listening socket in that
// folder), as whoever runs the tests: as root the scheduler drops to the
// user lp as usual; as an ordinary user it runs as that user with its
// sandbox off. It points this process at the scheduler before anything asks
// CUPS: CUPS_SERVER names its socket (so do libcups, Qt's print support and
// the CUPS commands the tests run), and HOME is a folder of its own, so no
// user's lpoptions changes the defaults. Each test program makes one, so
// programs running side by side never share a scheduler.
//
// A test printer is a queue made from a PPD file in tests/cups/ with a file
// device: what the PPD's filters make of each job is written over
// CaptureFile(name), where the test reads it back. For a queue whose PPD
// takes PDF through gziptoany that is the job unchanged; for one that takes
// CUPS raster it is the bitmap that CUPS's own filters (pdftopdf, then
// Ghostscript's gstoraster) make of it, found as the system's scheduler
// finds them, in /usr/lib/cups and /usr/share/cups, whoever runs the tests.
//
// All failures (the scheduler will not start, a command fails) throw
// std::runtime_error with the command's own words.
#include <QProcess>

#include <string>

namespace testing_support {

class PrivateCups {
  public:
    // Starts the scheduler and waits until it answers on its socket.
    PrivateCups();
    // Stops the scheduler and removes its folder.
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Stops the scheduler, keeping its folder, queues and jobs; Start runs
    // it again on them and waits until it answers.
    void Stop();
    void Start();

    // The scheduler's socket, as CUPS_SERVER holds it.
    const std::string& Socket() const { return socket_; }

    // Adds the queue `name` from tests/cups/`ppd`, enabled and accepting
    // jobs, capturing each job in CaptureFile(name).
    void AddPrinter(const std::string& name, const std::string& ppd);
    // Deletes the queue (its jobs go with it).
    void DeletePrinter(const std::string& name);
    // Makes the queue the scheduler's default printer.
    void SetDefault(const std::string& name);
    // Makes the queue refuse every new job, as cupsreject does.
    void RejectJobs(const std::string& name);

    // The file the queue's last job was written to, and its bytes ("" when
    // there is none).
    std::string CaptureFile(const std::string& name) const;
    std::string ReadCapture(const std::string& name) const;
    // Removes the capture, so that the next job's file is the only one.
    void ClearCapture(const std::string& name) const;

    // Waits until the job is no longer pending or processing and returns
    // its IPP job-state (7 cancelled, 8 aborted, 9 completed); throws when
    // the scheduler does not know the job or it does not end within a
    // minute.
    int WaitForJob(int id) const;
    // An integer attribute of a job as the scheduler holds it ("copies"),
    // or -1 when it has none.
    int JobInteger(int id, const char* attribute) const;
    // A text attribute of a job ("media"), or "" when it has none.
    std::string JobText(int id, const char* attribute) const;
    // What the scheduler and the filters of its jobs have logged: warnings
    // and errors.
    std::string ErrorLog() const;

  private:
    void Run(const std::string& program, const QStringList& arguments) const;
    void WriteConfiguration() const;
    void WaitUntilAnswering();

    std::string folder_;
    std::string socket_;
    QProcess cupsd_;
};

} // namespace testing_support
