/*
 * Runs a CUPS scheduler of the tests' own, with its settings, spool, logs and captured output in
 * one temporary folder. The constructor makes the folder, picks a port if one is wanted, writes
 * the configuration and returns only when cupsd answers on its socket. Printers are then managed
 * with the CUPS command-line tools, while jobs are queried through libcups over that socket. The
 * destructor stops the scheduler before it deletes the folder. With servesThisProcess set, the
 * environment of the whole process is changed and not put back here.
 */
#include "tests/support/privatecups.h"

#ifdef BRELLOC_HAVE_CUPS

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

std::string MakeFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/brelloc-cups-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so pattern holds the real path afterwards. It
    // makes the folder for its owner alone, hence the chmod.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the private CUPS");
    // The scheduler's own user (lp, when we are root) must get in.
    chmod(pattern.c_str(), 0755);
    return pattern;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

// A connection of the tests' own to the scheduler's socket, whatever this
// process's libcups defaults (server, encryption) say.
Connection Connect(const std::string& socket) {
    // A host that starts with a slash is taken by libcups as a socket path, so the port is 0. The
    // connection blocks, and connecting gives up after 30000 ms.
    Connection http(httpConnect2(socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                 30000, nullptr));
    if (!http)
        throw std::runtime_error("cannot reach the private cupsd at " + socket);
    return http;
}

// Asks for a single attribute of a job. The result is null when no response came, so callers test
// it before use.
std::unique_ptr<ipp_t, IppDeleter> AskJob(const std::string& socket, int id,
                                          const char* attribute) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 attribute);
    // cupsDoRequest frees the request itself, so only the response is owned here. The temporary
    // connection lives until the end of this statement, long enough for the exchange.
    return std::unique_ptr<ipp_t, IppDeleter>(cupsDoRequest(Connect(socket).get(), request, "/"));
}

// A port of the loopback address that nothing listens on now, and that no
// other scheduler of this process was given: the kernel may hand a port
// just closed out again.
int FreePort() {
    // Shared by all schedulers of the process and never emptied, so a port is handed out at most
    // once.
    static std::set<int> given;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        // Port 0 in the address lets the kernel choose; getsockname then reads back which port it
        // took.
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        // Closed before returning, as cupsd must bind the port itself. From here on another
        // program could take it, which is why the constructor tries again.
        if (fd >= 0)
            close(fd);
        // insert reports false for a port given before, and the loop then asks for another.
        if (port != 0 && given.insert(port).second)
            return port;
    }
    throw std::runtime_error("no free port for the private cupsd");
}

void ThrowUnlessDone(const std::string& program, const CommandResult& result) {
    if (result.exitCode != 0)
        throw std::runtime_error(program + " failed: " + result.output);
}

} // namespace

PrivateCups::PrivateCups(const SchedulerOptions& options)
    : options_(options), folder_(MakeFolder()), socket_(folder_ + "/cups.sock") {
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "home", "out", "ssl"})
        QDir().mkpath(QString::fromStdString(folder_ + "/" + sub));
    // The scheduler's user writes the captured jobs here.
    chmod((folder_ + "/out").c_str(), 0777);

    cupsd_.setProgram("/usr/sbin/cupsd");
    // -f keeps cupsd in the foreground, so the process id QProcess knows is the scheduler's own
    // and the signals of Hold, Release and Stop reach it.
    cupsd_.setArguments({"-f", "-c", QString::fromStdString(folder_ + "/cupsd.conf"), "-s",
                         QString::fromStdString(folder_ + "/cups-files.conf")});
    cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Should the test program die, its scheduler goes with it.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Another program's scheduler may take the free port first: cupsd then
    // goes on without it, so it is started again on another one.
    for (int attempt = 0;; ++attempt) {
        // Chosen anew on each attempt and before the steps below, since both the client's server
        // name and the configuration contain it.
        if (options_.tcp || options_.clientOverTcp)
            port_ = FreePort();
        // This process (libcups, Qt's print support) and every command it
        // runs talk to this scheduler only, and read no user's lpoptions:
        // set before libcups's first call in this thread, which takes HOME
        // for good.
        if (options_.servesThisProcess) {
            setenv("CUPS_SERVER", ClientServer().c_str(), 1);
            setenv("HOME", Home().c_str(), 1);
            cupsSetServer(ClientServer().c_str());
        }
        WriteConfiguration();
        Start();
        // An answer on the socket does not prove that the port was bound, so the error log is
        // searched for the failure. Without a port there is nothing to check.
        if (port_ == 0 || ErrorLog().find("Unable to bind") == std::string::npos)
            break;
        Stop();
        if (attempt == 10)
            throw std::runtime_error("the private cupsd finds no free port: " + ErrorLog());
        // Otherwise the old message would still be in the log and the next attempt would be judged
        // by it.
        QFile::remove(QString::fromStdString(folder_ + "/log/error_log"));
    }
}

std::string PrivateCups::ClientServer() const {
    return options_.clientOverTcp ? "localhost:" + std::to_string(port_) : socket_;
}

// Writes a file to .cups in the private home. An empty text removes the file instead of leaving an
// empty one.
void PrivateCups::WriteUserFile(const std::string& name, const std::string& text) const {
    const std::string path = Home() + "/.cups/" + name;
    if (text.empty()) {
        QFile::remove(QString::fromStdString(path));
        return;
    }
    QDir().mkpath(QString::fromStdString(Home() + "/.cups"));
    WriteFile(path, text);
}

PrivateCups::~PrivateCups() {
    // Must come before the removal, as a running scheduler still writes into the folder.
    Stop();
    QDir(QString::fromStdString(folder_)).removeRecursively();
}

void PrivateCups::Start() {
    cupsd_.start();
    if (!cupsd_.waitForStarted())
        throw std::runtime_error("cannot start cupsd: " + cupsd_.errorString().toStdString());
    // waitForStarted only tells that the program runs; the socket may not be there yet.
    WaitUntilAnswering();
}

// Freezes the scheduler with SIGSTOP: its sockets stay open but it handles no request, so clients
// wait for an answer. The process must be running. Release lets it go on.
void PrivateCups::Hold() {
    if (cupsd_.state() == QProcess::NotRunning ||
        kill(static_cast<pid_t>(cupsd_.processId()), SIGSTOP) != 0)
        throw std::runtime_error("cannot hold the private cupsd");
    held_ = true;
}

void PrivateCups::Release() {
    // Does nothing unless held, so Stop can call it every time.
    if (held_ && kill(static_cast<pid_t>(cupsd_.processId()), SIGCONT) != 0)
        throw std::runtime_error("cannot release the private cupsd");
    held_ = false;
}

void PrivateCups::Stop() {
    // A scheduler held still would not take its end until let go.
    Release();
    if (cupsd_.state() != QProcess::NotRunning) {
        // Asks for an orderly end and allows 10 seconds before killing. The wait after that
        // collects a killed process.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000))
            cupsd_.kill();
        cupsd_.waitForFinished();
    }
}

// Writes the two files named on cupsd's command line: cupsd.conf with listening and access rules,
// cups-files.conf with paths and the user. The port must be settled before, as it goes into the
// first.
void PrivateCups::WriteConfiguration() const {
    const std::string& f = folder_;
    std::ostringstream conf;
    conf << "Listen " << socket_ << "\n";
    if (port_ != 0)
        conf << "Listen 127.0.0.1:" << port_ << "\nServerName localhost\n";
    // The debug level puts more into the error log, where EncryptedConnections looks for its line.
    // Setting the private values to none leaves job attributes readable without signing in, which
    // the queries below depend on.
    conf << "LogLevel " << (options_.tls ? "debug" : "warn") << "\n"
         << "Browsing Off\nWebInterface No\n"
         << "DefaultAuthType " << (options_.jobsNeedSignIn ? "Basic" : "None") << "\n"
         << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
         << "<Policy default>\nJobPrivateAccess all\nJobPrivateValues none\n"
         << "SubscriptionPrivateAccess all\nSubscriptionPrivateValues none\n";
    // Asks for a user only where jobs are made or sent; other operations fall under the "Limit
    // All" that follows.
    if (options_.jobsNeedSignIn)
        conf << "<Limit Create-Job Print-Job Print-URI Validate-Job Send-Document Send-URI>\n"
             << "AuthType Default\nRequire valid-user\nOrder deny,allow\n</Limit>\n";
    conf << "<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n";
    WriteFile(f + "/cupsd.conf", conf.str());

    std::ostringstream files;
    files << "FileDevice Yes\n"
          << "Printcap " << f << "/printcap\n"
          << "ServerRoot " << f << "\nRequestRoot " << f << "/spool\nTempDir " << f
          << "/spool/tmp\nCacheDir " << f << "/cache\nStateDir " << f << "/state\n"
          << "ErrorLog " << f << "/log/error_log\nAccessLog " << f << "/log/access_log\n"
          << "PageLog " << f << "/log/page_log\n"
          << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    if (options_.tls)
        files << "CreateSelfSignedCerts yes\nServerKeychain " << f << "/ssl\n";
    // As root, cupsd gives its helpers to the user lp. Otherwise it cannot change user, so it is
    // told to use the one running the tests, whose group also becomes the administrators' group.
    if (geteuid() == 0) {
        files << "User lp\nGroup lp\n";
    } else {
        const passwd* user = getpwuid(geteuid());
        const group* grp = getgrgid(getegid());
        // An id without an entry in the user or group database gives null here, as can happen in a
        // container.
        if (!user || !grp)
            throw std::runtime_error("cannot name this user and group for cupsd");
        files << "User " << user->pw_name << "\nGroup " << grp->gr_name << "\nSystemGroup "
              << grp->gr_name << "\nSandboxing Off\n";
    }
    WriteFile(f + "/cups-files.conf", files.str());
}

// Tries to connect up to 1000 times with 10 ms between, and leaves early if cupsd has ended, since
// it would never answer then. The error carries the log, which usually holds the cause.
void PrivateCups::WaitUntilAnswering() {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (cupsd_.state() == QProcess::NotRunning)
            break;
        if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL,
                                        HTTP_ENCRYPTION_NEVER, 0, 1000, nullptr)) {
            httpClose(http);
            return;
        }
        QThread::msleep(10);
    }
    throw std::runtime_error("the private cupsd does not answer: " + ErrorLog());
}

// A log that does not exist yet reads as an empty string, not as an error.
std::string PrivateCups::ErrorLog() const {
    std::ifstream log(folder_ + "/log/error_log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

// Counts how often the line occurs in the whole log, so the figure covers all connections since
// the log was begun. Compare before and after to count those of one action.
int PrivateCups::EncryptedConnections() const {
    const std::string log = ErrorLog();
    const std::string line = "Connection now encrypted.";
    int count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    return count;
}

// Runs a command with the process's environment and returns its exit code together with its output
// and errors in one text. It does not throw on a failing command; Run does.
CommandResult PrivateCups::Client(const std::string& program, const QStringList& arguments,
                                  const QProcessEnvironment& extra) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Entries of extra replace inherited ones of the same name.
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With no input and, through setsid, no controlling terminal, a command that wants a password
    // cannot stop to ask a person for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { setsid(); });
    process.start(QString::fromStdString(program), arguments);
    process.waitForFinished(60000);
    CommandResult result;
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = process.readAll().toStdString();
    return result;
}

// For managing the scheduler: the command is always pointed at the private socket and home,
// whether or not servesThisProcess is set, and a nonzero exit code throws.
void PrivateCups::Run(const std::string& program, const QStringList& arguments) const {
    QProcessEnvironment own;
    own.insert("CUPS_SERVER", QString::fromStdString(socket_));
    own.insert("HOME", QString::fromStdString(Home()));
    // The scheduler's own socket: no TLS to ask for there.
    own.insert("CUPS_ENCRYPTION", "IfRequested");
    ThrowUnlessDone(program, Client(program, arguments, own));
}

void PrivateCups::AddPrinter(const std::string& name, const std::string& ppd) {
    // A name starting with a slash is used as it is; "x.ppd" becomes cups/x.ppd in the tests'
    // folder. The name must not be empty, as front() reads its first character.
    const std::string path =
        ppd.front() == '/' ? ppd : std::string(BRELLOC_TESTS_DIR) + "/cups/" + ppd;
    // After -p, -E enables the printer and lets it accept jobs. Its device is the capture file, so
    // what is printed ends up there.
    Run("lpadmin", {"-p", QString::fromStdString(name), "-E", "-v",
                    QString::fromStdString("file://" + CaptureFile(name)), "-P",
                    QString::fromStdString(path)});
}

void PrivateCups::AddEverywherePrinter(const std::string& name, const std::string& uri) {
    Run("lpadmin", {"-p", QString::fromStdString(name), "-E", "-v", QString::fromStdString(uri),
                    "-m", "everywhere"});
    // The scheduler writes the driver it made after lpadmin has returned:
    // wait until its file is there and no longer grows.
    const QString ppd = QString::fromStdString(folder_ + "/ppd/" + name + ".ppd");
    qint64 size = -1;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // A missing file has size 0 and so never counts as done. Sizes of 0, 4096, 9000 and 9000
        // return at the fourth look, when two in a row agree. QFileInfo is made afresh each time
        // because it caches what it read.
        const qint64 now = QFileInfo(ppd).size();
        if (now > 0 && now == size)
            return;
        size = now;
        QThread::msleep(50);
    }
    throw std::runtime_error("the scheduler made no driver for " + name);
}

std::string PrivateCups::PrinterUri(const std::string& name) const {
    if (port_ == 0)
        throw std::runtime_error("a scheduler without TCP is no network printer");
    return "ipp://localhost:" + std::to_string(port_) + "/printers/" + name;
}

// Overwrites the scheduler's copy of the driver directly, without lpadmin, so the bytes arrive
// unchecked and unchanged.
void PrivateCups::ReplacePpd(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "/ppd/" + name + ".ppd";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void PrivateCups::DeletePrinter(const std::string& name) {
    Run("lpadmin", {"-x", QString::fromStdString(name)});
}

void PrivateCups::SetPrinterOption(const std::string& name, const std::string& option) {
    Run("lpadmin", {"-p", QString::fromStdString(name), "-o", QString::fromStdString(option)});
}

void PrivateCups::SetDefault(const std::string& name) {
    Run("lpadmin", {"-d", QString::fromStdString(name)});
}

void PrivateCups::RejectJobs(const std::string& name) {
    Run("cupsreject", {QString::fromStdString(name)});
}

std::string PrivateCups::CaptureFile(const std::string& name) const {
    // Must stay the same path as the device given to lpadmin in AddPrinter, which also takes it
    // from here.
    return folder_ + "/out/" + name + ".pdf";
}

// A capture that does not exist gives an empty string, so a printer without output yet is no
// error.
std::string PrivateCups::ReadCapture(const std::string& name) const {
    QFile file(QString::fromStdString(CaptureFile(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

void PrivateCups::ClearCapture(const std::string& name) const {
    QFile::remove(QString::fromStdString(CaptureFile(name)));
}

int PrivateCups::LastJob(const std::string& name) const {
    Connection http = Connect(socket_);
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes those already ended.
    const int count = cupsGetJobs2(http.get(), &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // Stays 0 when there are no jobs. Job numbers grow, so the highest is the newest.
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

// Returns the state in which the job ended, which may be cancelled or aborted as well as
// completed, so callers must compare it. Asks up to 3000 times with 20 ms between, then throws.
int PrivateCups::WaitForJob(int id) const {
    for (int attempt = 0; attempt < 3000; ++attempt) {
        auto response = AskJob(socket_, id, "job-state");
        ipp_attribute_t* state =
            response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
        if (!state)
            throw std::runtime_error("the scheduler knows no job " + std::to_string(id));
        const int value = ippGetInteger(state, 0);
        // The end states, cancelled, aborted and completed, are numbered 7 to 9, above the others.
        // A stopped job, 6, is still waited for.
        if (value >= IPP_JSTATE_CANCELED)
            return value;
        QThread::msleep(20);
    }
    throw std::runtime_error("job " + std::to_string(id) + " did not end");
}

// Gives -1 when there is no response, no such attribute or one of another type; an attribute whose
// value is -1 looks the same.
int PrivateCups::JobInteger(int id, const char* attribute) const {
    auto response = AskJob(socket_, id, attribute);
    ipp_attribute_t* found =
        response ? ippFindAttribute(response.get(), attribute, IPP_TAG_INTEGER) : nullptr;
    return found ? ippGetInteger(found, 0) : -1;
}

// Three answers: 1 for true, 0 for false, -1 for not found. Used as a plain condition, -1 would
// count as true.
int PrivateCups::JobBoolean(int id, const char* attribute) const {
    auto response = AskJob(socket_, id, attribute);
    ipp_attribute_t* found =
        response ? ippFindAttribute(response.get(), attribute, IPP_TAG_BOOLEAN) : nullptr;
    return found ? ippGetBoolean(found, 0) : -1;
}

std::string PrivateCups::JobText(int id, const char* attribute) const {
    auto response = AskJob(socket_, id, attribute);
    // IPP_TAG_ZERO accepts any type, as text comes under several tags. The string belongs to the
    // response, so it is copied into the result before the response is freed.
    ipp_attribute_t* found =
        response ? ippFindAttribute(response.get(), attribute, IPP_TAG_ZERO) : nullptr;
    const char* text = found ? ippGetString(found, 0, nullptr) : nullptr;
    return text ? text : "";
}

} // namespace testing_support

#endif
