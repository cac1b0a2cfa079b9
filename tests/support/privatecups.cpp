#include "tests/support/privatecups.h"

#ifdef BRELLOC_HAVE_CUPS

#include <QDir>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

std::string MakeFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/brelloc-cups-XXXXXX";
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

std::unique_ptr<ipp_t, IppDeleter> AskJob(int id, const char* attribute) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 attribute);
    return std::unique_ptr<ipp_t, IppDeleter>(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

} // namespace

PrivateCups::PrivateCups() : folder_(MakeFolder()), socket_(folder_ + "/cups.sock") {
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "home", "out"})
        QDir().mkpath(QString::fromStdString(folder_ + "/" + sub));
    // The scheduler's user writes the captured jobs here.
    chmod((folder_ + "/out").c_str(), 0777);
    WriteConfiguration();

    // This process (libcups, Qt's print support) and every command it runs
    // talk to this scheduler only, and read no user's lpoptions.
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    setenv("HOME", (folder_ + "/home").c_str(), 1);
    cupsSetServer(socket_.c_str());

    cupsd_.setProgram("/usr/sbin/cupsd");
    cupsd_.setArguments({"-f", "-c", QString::fromStdString(folder_ + "/cupsd.conf"), "-s",
                         QString::fromStdString(folder_ + "/cups-files.conf")});
    cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Should the test program die, its scheduler goes with it.
    cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    Start();
}

PrivateCups::~PrivateCups() {
    Stop();
    QDir(QString::fromStdString(folder_)).removeRecursively();
}

void PrivateCups::Start() {
    cupsd_.start();
    if (!cupsd_.waitForStarted())
        throw std::runtime_error("cannot start cupsd: " + cupsd_.errorString().toStdString());
    WaitUntilAnswering();
}

void PrivateCups::Stop() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000))
            cupsd_.kill();
        cupsd_.waitForFinished();
    }
}

void PrivateCups::WriteConfiguration() const {
    const std::string& f = folder_;
    std::ostringstream conf;
    conf << "Listen " << socket_ << "\n"
         << "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
         << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
         << "<Policy default>\nJobPrivateAccess all\nJobPrivateValues none\n"
         << "SubscriptionPrivateAccess all\nSubscriptionPrivateValues none\n"
         << "<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n";
    WriteFile(f + "/cupsd.conf", conf.str());

    std::ostringstream files;
    files << "FileDevice Yes\n"
          << "Printcap " << f << "/printcap\n"
          << "ServerRoot " << f << "\nRequestRoot " << f << "/spool\nTempDir " << f
          << "/spool/tmp\nCacheDir " << f << "/cache\nStateDir " << f << "/state\n"
          << "ErrorLog " << f << "/log/error_log\nAccessLog " << f << "/log/access_log\n"
          << "PageLog " << f << "/log/page_log\n"
          << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    if (geteuid() == 0) {
        files << "User lp\nGroup lp\n";
    } else {
        const passwd* user = getpwuid(geteuid());
        const group* grp = getgrgid(getegid());
        if (!user || !grp)
            throw std::runtime_error("cannot name this user and group for cupsd");
        files << "User " << user->pw_name << "\nGroup " << grp->gr_name << "\nSystemGroup "
              << grp->gr_name << "\nSandboxing Off\n";
    }
    WriteFile(f + "/cups-files.conf", files.str());
}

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

std::string PrivateCups::ErrorLog() const {
    std::ifstream log(folder_ + "/log/error_log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

void PrivateCups::Run(const std::string& program, const QStringList& arguments) const {
    QProcess process;
    process.start(QString::fromStdString(program), arguments);
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program +
                                 " failed: " + process.readAllStandardError().toStdString());
}

void PrivateCups::AddPrinter(const std::string& name, const std::string& ppd) {
    Run("lpadmin", {"-p", QString::fromStdString(name), "-E", "-v",
                    QString::fromStdString("file://" + CaptureFile(name)), "-P",
                    QString::fromStdString(std::string(BRELLOC_TESTS_DIR) + "/cups/" + ppd)});
}

void PrivateCups::DeletePrinter(const std::string& name) {
    Run("lpadmin", {"-x", QString::fromStdString(name)});
}

void PrivateCups::SetDefault(const std::string& name) {
    Run("lpadmin", {"-d", QString::fromStdString(name)});
}

void PrivateCups::RejectJobs(const std::string& name) {
    Run("cupsreject", {QString::fromStdString(name)});
}

std::string PrivateCups::CaptureFile(const std::string& name) const {
    return folder_ + "/out/" + name + ".pdf";
}

std::string PrivateCups::ReadCapture(const std::string& name) const {
    QFile file(QString::fromStdString(CaptureFile(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

void PrivateCups::ClearCapture(const std::string& name) const {
    QFile::remove(QString::fromStdString(CaptureFile(name)));
}

int PrivateCups::WaitForJob(int id) const {
    for (int attempt = 0; attempt < 3000; ++attempt) {
        auto response = AskJob(id, "job-state");
        ipp_attribute_t* state =
            response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
        if (!state)
            throw std::runtime_error("the scheduler knows no job " + std::to_string(id));
        const int value = ippGetInteger(state, 0);
        if (value >= IPP_JSTATE_CANCELED)
            return value;
        QThread::msleep(20);
    }
    throw std::runtime_error("job " + std::to_string(id) + " did not end");
}

int PrivateCups::JobInteger(int id, const char* attribute) const {
    auto response = AskJob(id, attribute);
    ipp_attribute_t* found =
        response ? ippFindAttribute(response.get(), attribute, IPP_TAG_INTEGER) : nullptr;
    return found ? ippGetInteger(found, 0) : -1;
}

std::string PrivateCups::JobText(int id, const char* attribute) const {
    auto response = AskJob(id, attribute);
    ipp_attribute_t* found =
        response ? ippFindAttribute(response.get(), attribute, IPP_TAG_ZERO) : nullptr;
    const char* text = found ? ippGetString(found, 0, nullptr) : nullptr;
    return text ? text : "";
}

} // namespace testing_support

#endif
