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
// user's lpoptions or client.conf changes the defaults. The commands that
// change the scheduler (lpadmin) always go over its socket, as root's or
// its owner's, whom the socket's peer credentials sign in. Each test program makes one, so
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
// What a scheduler offers beyond that is chosen with SchedulerOptions: a
// TCP listener on a free port of the loopback address, TLS with a
// certificate of its own, jobs that need the user signed in. One that does
// not serve this process stands in for a network printer: a queue of
// another scheduler made with `lpadmin -m everywhere` prints on it.
//
// All failures (the scheduler will not start, a command fails) throw
// std::runtime_error with the command's own words.
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

namespace testing_support {

struct SchedulerOptions {
    // Also listens on 127.0.0.1 at a port no other scheduler of this
    // process has, and calls itself localhost there.
    bool tcp = false;
    // This process reaches it over TCP (CUPS_SERVER localhost:port), as a
    // scheduler on another host is reached; else over its socket.
    bool clientOverTcp = false;
    // Offers TLS (CreateSelfSignedCerts, in a key folder of its own) and
    // logs each connection that turns encrypted.
    bool tls = false;
    // Making, validating or sending a job needs a signed-in user (Basic,
    // checked by PAM, where the socket's peer credentials do not tell).
    bool jobsNeedSignIn = false;
    // This process and the CUPS commands it runs talk to this scheduler,
    // and HOME is its folder's; a scheduler that serves as a network
    // printer leaves them alone.
    bool servesThisProcess = true;
};

// A CUPS command's end: its exit code and what it wrote on both channels.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

class PrivateCups {
  public:
    // Starts the scheduler and waits until it answers on its socket.
    PrivateCups() : PrivateCups(SchedulerOptions()) {}
    explicit PrivateCups(const SchedulerOptions& options);
    // Stops the scheduler and removes its folder.
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Stops the scheduler, keeping its folder, queues and jobs; Start runs
    // it again on them and waits until it answers.
    void Stop();
    void Start();
    // Holds the scheduler still (SIGSTOP), as a scheduler that is too busy
    // to answer: connections are still taken, nothing is answered. Release
    // lets it go on (SIGCONT).
    void Hold();
    void Release();

    // The scheduler's socket.
    const std::string& Socket() const { return socket_; }
    // The TCP port it listens on (0 without tcp).
    int Port() const { return port_; }
    // Where a client reaches it, as CUPS_SERVER holds it: localhost:port
    // with clientOverTcp, else its socket.
    std::string ClientServer() const;
    // The private HOME of this process's user.
    std::string Home() const { return folder_ + "/home"; }
    // Writes `text` over the user's ~/.cups/`name` ("lpoptions",
    // "client.conf") in the private HOME; an empty text removes the file.
    void WriteUserFile(const std::string& name, const std::string& text) const;

    // Runs a CUPS client command (lp, lpoptions) as this process's user
    // would, in this process's environment with `extra` over it, in a
    // session of its own: with no terminal it can ask nobody for a
    // password.
    CommandResult Client(const std::string& program, const QStringList& arguments,
                         const QProcessEnvironment& extra = QProcessEnvironment()) const;

    // Adds the queue `name` from tests/cups/`ppd` (or the PPD at that
    // absolute path), enabled and accepting jobs, capturing each job in
    // CaptureFile(name).
    void AddPrinter(const std::string& name, const std::string& ppd);
    // Adds the queue `name` as a driverless printer on the printer at
    // `uri`: lpadmin makes its driver from what the printer says of itself;
    // returns once the scheduler has stored it.
    void AddEverywherePrinter(const std::string& name, const std::string& uri);
    // The address another scheduler's queue reaches the queue `name` at,
    // as a network printer (needs tcp).
    std::string PrinterUri(const std::string& name) const;
    // Puts `bytes` in place of the queue's stored PPD file, as the
    // scheduler serves it to its clients.
    void ReplacePpd(const std::string& name, const std::string& bytes) const;
    // Deletes the queue (its jobs go with it).
    void DeletePrinter(const std::string& name);
    // Sets one of the queue's defaults, as `lpadmin -p NAME -o OPTION` does
    // ("PageSize=Letter" marks the driver's default paper).
    void SetPrinterOption(const std::string& name, const std::string& option);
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

    // The highest id of the queue's jobs, finished or not (0: none).
    int LastJob(const std::string& name) const;
    // Waits until the job is no longer pending or processing and returns
    // its IPP job-state (7 cancelled, 8 aborted, 9 completed); throws when
    // the scheduler does not know the job or it does not end within a
    // minute.
    int WaitForJob(int id) const;
    // An integer attribute of a job as the scheduler holds it ("copies"),
    // or -1 when it has none.
    int JobInteger(int id, const char* attribute) const;
    // A boolean attribute of a job ("landscape"): 1 true, 0 false, -1 when
    // it has none.
    int JobBoolean(int id, const char* attribute) const;
    // A text attribute of a job ("media"), or "" when it has none.
    std::string JobText(int id, const char* attribute) const;
    // What the scheduler and the filters of its jobs have logged: warnings
    // and errors, and with tls all its debugging lines.
    std::string ErrorLog() const;
    // How many of its connections have turned encrypted so far (with tls).
    int EncryptedConnections() const;

  private:
    void Run(const std::string& program, const QStringList& arguments) const;
    void WriteConfiguration() const;
    void WaitUntilAnswering();

    SchedulerOptions options_;
    std::string folder_;
    std::string socket_;
    int port_ = 0;
    bool held_ = false;
    QProcess cupsd_;
};

} // namespace testing_support
