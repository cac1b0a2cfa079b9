// The Debian package as a user gets it: its name, control fields and files,
// lintian's verdict, its menu entry, metadata, changelog and man page as the
// desktop's and Debian's own checkers read them, one version and one date
// in all of them, and, as root, installed with apt, printing a sheet from /usr/bin on a
// virtual display against a private CUPS, then removed without a trace.
#include "tests/print/printwindow.h"
#include "tests/support/linestrokes.h"
#include "tests/support/pagecheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>
#include <vector>

namespace {

struct Output {
    int code = -1; // -1: did not start or did not exit normally
    QString out;
    QString err;
};

Output Command(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(-1))
        return {-1, QString(), process.errorString()};
    Output result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QString PackageFile() {
    const QString arch = Command("dpkg", {"--print-architecture"}).out.trimmed();
    return QStringLiteral(BRELLOC_PACKAGE_BUILD "/brelloc_" BRELLOC_VERSION "_") + arch + ".deb";
}

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString IconPath(int size) {
    return QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/brelloc.png").arg(size);
}

const QString kProgram = QStringLiteral("/usr/bin/brelloc");
const QString kDesktopFile = QStringLiteral("/usr/share/applications/brelloc.desktop");
const QString kMetainfo = QStringLiteral("/usr/share/metainfo/com.quorvale.brelloc.metainfo.xml");
const QString kManPage = QStringLiteral("/usr/share/man/man1/brelloc.1.gz");
const QString kSvgIcon = QStringLiteral("/usr/share/icons/hicolor/scalable/apps/brelloc.svg");
const QString kDocFolder = QStringLiteral("/usr/share/doc/brelloc");
const QString kChangelog = kDocFolder + "/changelog.gz";

// Every file the package must hold, and no other.
std::set<QString> PackagedFiles() {
    std::set<QString> files{kProgram,  kDesktopFile, kMetainfo,
                            kManPage,  kSvgIcon,     kDocFolder + "/copyright",
                            kChangelog};
    for (int size : kIconSizes)
        files.insert(IconPath(size));
    return files;
}

// One line of `dpkg-deb -c`: its mode, owner and path (without the leading
// "."; a folder's ends in "/").
struct Entry {
    QString mode;
    QString owner;
    QString path;
};

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    const Output listing = Command("dpkg-deb", {"-c", PackageFile()});
    EXPECT_EQ(listing.code, 0) << listing.err.toStdString();
    for (const QString& line : listing.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(fields.size(), 6) << line.toStdString();
        if (fields.size() == 6)
            entries.push_back({fields[0], fields[1], fields[5].mid(1)});
    }
    return entries;
}

TEST(Package, IsNamedForItsVersionAndArchitectureWithItsControlFields) {
    ASSERT_TRUE(QFileInfo::exists(PackageFile())) << PackageFile().toStdString();
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"Package", "brelloc"},
        {"Version", BRELLOC_VERSION},
        {"Architecture", Command("dpkg", {"--print-architecture"}).out.trimmed()},
        {"Recommends", "cups, printer-driver-cups-pdf, qt6-translations-l10n"},
        {"Section", "graphics"},
        // There is no home page to name.
        {"Homepage", ""},
    };
    for (const auto& f : fields)
        EXPECT_EQ(Command("dpkg-deb", {"-f", PackageFile(), f.field}).out.trimmed(), f.value)
            << f.field;
    // The libraries the binary links to, with the versions dpkg-shlibdeps
    // reads from their symbols, the CUPS library among them.
    const QString depends = Command("dpkg-deb", {"-f", PackageFile(), "Depends"}).out;
    for (const char* library : {"libc6", "libcups2", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                                "libqt6printsupport6", "libstdc++6"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(library) + " (>= "))
            << library << " in " << depends.toStdString();
}

TEST(Package, HoldsTheProgramAndItsDesktopFilesOnlyOwnedByRoot) {
    std::set<QString> files;
    for (const Entry& e : Entries()) {
        EXPECT_TRUE(e.path.startsWith("/usr/")) << e.path.toStdString();
        EXPECT_EQ(e.owner, "root/root") << e.path.toStdString();
        const bool folder = e.path.endsWith('/');
        const char* mode =
            folder ? "drwxr-xr-x" : (e.path == kProgram ? "-rwxr-xr-x" : "-rw-r--r--");
        EXPECT_EQ(e.mode, mode) << e.path.toStdString();
        if (!folder)
            files.insert(e.path);
    }
    EXPECT_EQ(files, PackagedFiles());
}

// lintian, Debian's own checks of a package, finds no error and no warning,
// and none of the notes on a build without Debian's hardened flags or a
// binary stripped short of what Debian strips. The maintainer of a package
// built here is whoever builds it, such as root on a machine whose name has
// no domain: what lintian says of that address is said of the machine, not
// of the package.
TEST(Package, LintianFindsNoErrorOrWarningAndTheBinaryHardenedAndStripped) {
    const Output lint =
        Command("lintian", {"--display-info", "--fail-on", "error,warning", "--suppress-tags",
                            "bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact",
                            PackageFile()});
    EXPECT_EQ(lint.code, 0) << lint.out.toStdString() << lint.err.toStdString();
    EXPECT_FALSE(lint.out.contains(
        QRegularExpression("^([EW]: |I: .*(hardening-|binary-has-unneeded-section))",
                           QRegularExpression::MultilineOption)))
        << lint.out.toStdString();
}

// Built with no maintainer given, the package's is the builder's own user at
// this host, as Debian's tools take it; given, it is DEBFULLNAME <DEBEMAIL>.
TEST(Package, TheMaintainerIsTheBuildersOwnAsDebiansToolsTakeIt) {
    const QString maintainer =
        Command("dpkg-deb", {"-f", PackageFile(), "Maintainer"}).out.trimmed();
    const QRegularExpressionMatch contact =
        QRegularExpression("^[^<>]+ <([^ <>@]+)@([^ <>@]+)>$").match(maintainer);
    ASSERT_TRUE(contact.hasMatch()) << maintainer.toStdString();
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(contact.captured(1), QString::fromLocal8Bit(user->pw_name));
    QFile mailname("/etc/mailname");
    const QString host = mailname.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(mailname.readLine()).trimmed()
                             : QSysInfo::machineHostName();
    EXPECT_EQ(contact.captured(2).section('.', 0, 0), host.section('.', 0, 0));

    const struct {
        const char* fullName;
        const char* email;
    } given[] = {
        {"Ada Lovelace", "ada@example.org"},
        {nullptr, "Ada Lovelace <ada@example.org>"},
    };
    for (const auto& g : given) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DEBFULLNAME");
        if (g.fullName)
            env.insert("DEBFULLNAME", g.fullName);
        env.insert("DEBEMAIL", g.email);
        EXPECT_EQ(Command("sh", {BRELLOC_SOURCE_DIR "/packaging/maintainer.sh"}, env).out,
                  "Ada Lovelace <ada@example.org>\n")
            << g.email;
    }
}

// The package's files unpacked, as the desktop would find them once installed.
class Unpacked : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const Output unpack = Command("dpkg-deb", {"-x", PackageFile(), dir.path()});
        ASSERT_EQ(unpack.code, 0) << unpack.err.toStdString();
    }
    QString Path(const QString& installed) const { return dir.path() + installed; }
    // A file of the package as text, uncompressed.
    QString Text(const QString& installed) const {
        const QString path = Path(installed);
        if (path.endsWith(".gz"))
            return Command("gzip", {"-dc", path}).out;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
};

TEST_F(Unpacked, TheProgramIsAStrippedExecutable) {
    const QString type = Command("file", {"-b", Path(kProgram)}).out;
    EXPECT_TRUE(type.startsWith("ELF ") && type.contains(", stripped")) << type.toStdString();
}

TEST_F(Unpacked, EveryIconSizeIsAPictureOfThatSizeFromTheOneDrawing) {
    for (int size : kIconSizes) {
        const QImage icon(Path(IconPath(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        // The drawing fills the middle: the tag, not a blank square.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    QFile svg(Path(kSvgIcon));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("viewBox=\"0 0 256 256\""));
}

TEST_F(Unpacked, TheMenuEntryValidatesWithoutHintsAndNamesTheShippedProgramAndIcon) {
    const Output check = Command("desktop-file-validate", {Path(kDesktopFile)});
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out + check.err, QString());
    QFile entry(Path(kDesktopFile));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("Exec=brelloc"));
    EXPECT_TRUE(lines.contains("Icon=brelloc"));
}

TEST_F(Unpacked, TheMetadataValidatesAndNamesTheMenuEntry) {
    const Output check = Command("appstreamcli", {"validate", "--no-net", Path(kMetainfo)});
    EXPECT_EQ(check.code, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(
        Text(kMetainfo).contains("<launchable type=\"desktop-id\">brelloc.desktop</launchable>"));
}

// The man page renders as `man` shows it, with the sections of a man page
// and every option `--help` lists; its command lines paste into a shell as
// they read: plain hyphens, a long one continued with a backslash.
TEST_F(Unpacked, TheManPageRendersWithoutWarningsWithItsSectionsOptionsAndCommandsThatPaste) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("MANWIDTH", "80");
    const Output page = Command("man", {"--warnings", "-l", Path(kManPage)}, env);
    EXPECT_EQ(page.code, 0);
    EXPECT_EQ(page.err, QString());
    const QStringList lines = page.out.split('\n');
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                                "ENVIRONMENT", "FILES", "SEE ALSO"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(section))) << section;
    for (const char* text :
         {"brelloc - print a sheet of blank hanging tags", "~/_~PrtTag.Txt", "~/PDF/",
          "CUPS_SERVER", "LPDEST", "PRINTER", "HOME", "~/.cups/lpoptions", "~/.cups/client.conf"})
        EXPECT_TRUE(page.out.contains(QString::fromUtf8(text))) << text;

    const Output help = Command(Path(kProgram), {"--help"});
    ASSERT_EQ(help.code, 0);
    const QRegularExpression option("^ +(-\\w, )?(--[a-z-]+)", QRegularExpression::MultilineOption);
    int options = 0;
    for (const QRegularExpressionMatch& m : option.globalMatch(help.out)) {
        ++options;
        EXPECT_TRUE(page.out.contains(m.captured(2))) << m.captured(2).toStdString();
    }
    EXPECT_GT(options, 0) << help.out.toStdString();

    // No hyphen but the plain one, which a shell takes: no word is broken
    // over two lines, no option reads with a typographer's dash.
    for (const QChar dash : {QChar(0x2010), QChar(0x2011), QChar(0x2212)})
        EXPECT_FALSE(page.out.contains(dash)) << page.out.toStdString();
    // The command lines, each continued line joined as the shell joins it.
    const auto command = [&lines](const QString& start) {
        for (int i = 0; i < lines.size(); ++i) {
            QString joined = lines[i].trimmed();
            if (!joined.startsWith(start))
                continue;
            while (joined.endsWith(" \\") && i + 1 < lines.size())
                joined = joined.chopped(1) + lines[++i].trimmed();
            return joined;
        }
        return QString();
    };
    EXPECT_EQ(command("sudo lpadmin"),
              "sudo lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    EXPECT_EQ(command("brelloc --print --outline"),
              "brelloc --print --outline oval --width 24 --color '#FF0000'");
}

// Nothing the package says names an address or a page that is not there:
// there is no home page, no screenshot on the web, no made-up domain.
TEST_F(Unpacked, NamesNoMadeUpAddress) {
    const QString control = Command("dpkg-deb", {"-f", PackageFile()}).out;
    EXPECT_FALSE(control.isEmpty());
    const struct {
        QString what;
        QString text;
    } texts[] = {
        {"control", control},
        {kMetainfo, Text(kMetainfo)},
        {kDesktopFile, Text(kDesktopFile)},
        {kManPage, Text(kManPage)},
        {kChangelog, Text(kChangelog)},
        {"copyright", Text(kDocFolder + "/copyright")},
    };
    for (const auto& t : texts) {
        EXPECT_FALSE(t.text.isEmpty()) << t.what.toStdString();
        for (const char* made : {"://", ".example", "<screenshot", "<url"})
            EXPECT_FALSE(t.text.contains(QLatin1String(made)))
                << t.what.toStdString() << ": " << made;
    }
}

// One version, of the project, in the package, its metadata, its changelog,
// its man page and the program's --version; and one day, this version's, in
// the metadata, the changelog and the man page.
TEST_F(Unpacked, OneVersionAndOneDateThroughout) {
    const QString version = Command("dpkg-deb", {"-f", PackageFile(), "Version"}).out.trimmed();
    EXPECT_EQ(version, BRELLOC_VERSION);

    const QRegularExpressionMatch release =
        QRegularExpression("<release version=\"([^\"]*)\" date=\"([^\"]*)\"")
            .match(Text(kMetainfo));
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), version);
    const QString date = release.captured(2);

    QTemporaryDir changelogDir;
    const QString changelog = changelogDir.filePath("changelog");
    {
        QFile file(changelog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text(kChangelog).toUtf8());
    }
    const auto entry = [&](const char* field) {
        return Command("dpkg-parsechangelog", {"-l", changelog, "-S", field}).out.trimmed();
    };
    EXPECT_EQ(entry("Source"), "brelloc");
    EXPECT_EQ(entry("Version"), version);
    EXPECT_EQ(QDateTime::fromString(entry("Date"), Qt::RFC2822Date).date().toString(Qt::ISODate),
              date);

    const QRegularExpressionMatch title =
        QRegularExpression("^\\.TH BRELLOC 1 \"([^\"]*)\" \"brelloc ([^\"]*)\"",
                           QRegularExpression::MultilineOption)
            .match(Text(kManPage));
    ASSERT_TRUE(title.hasMatch());
    EXPECT_EQ(title.captured(1), date);
    EXPECT_EQ(title.captured(2), version);

    const Output program = Command(Path(kProgram), {"--version"});
    EXPECT_EQ(program.code, 0);
    EXPECT_EQ(program.out, "brelloc " + version + "\n");
}

// Held for as long as the test has brelloc installed, so that two test runs
// on one machine (two clones, say) never install and remove it under each
// other.
class MachineLock {
  public:
    MachineLock() : fd_(open("/run/lock/brelloc-package-test.lock", O_CREAT | O_RDWR, 0644)) {
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~MachineLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

bool Installed() {
    return Command("dpkg-query", {"-W", "-f=${db:Status-Status}", "brelloc"}).out == "installed";
}

Output Apt(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DEBIAN_FRONTEND", "noninteractive");
    // Another apt on the machine may hold the lock for a while.
    return Command("apt-get", QStringList{"-y", "-o", "DPkg::Lock::Timeout=300"} + args, env);
}

// Removes brelloc again should the test stop half-way.
struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() {
        if (Installed())
            Apt({"remove", "brelloc"});
    }
};

// A virtual display of its own, its number picked by Xvfb.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QByteArray number;
        if (xvfb_.waitForStarted())
            while (!number.contains('\n') && xvfb_.waitForReadyRead(-1))
                number += xvfb_.readAllStandardOutput();
        name_ =
            number.trimmed().isEmpty() ? QString() : ":" + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay() {
        xvfb_.terminate();
        xvfb_.waitForFinished(-1);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const QString& name() const { return name_; }

  private:
    QProcess xvfb_;
    QString name_;
};

// The scheduler's first job on `queue`, once there is one.
int FirstJob(const char* queue) {
    for (int attempt = 0; attempt < 3000; ++attempt) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
        const int id = count > 0 ? jobs[0].id : 0;
        cupsFreeJobs(count, jobs);
        if (id > 0)
            return id;
        QThread::msleep(20);
    }
    return 0;
}

QByteArray LogOnceDone(const QString& path) {
    QByteArray bytes;
    for (int attempt = 0; attempt < 3000 && !bytes.endsWith("Printing done.\r\n"); ++attempt) {
        QThread::msleep(20);
        QFile log(path);
        bytes = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    return bytes;
}

TEST(InstalledPackage, PrintsASheetFromUsrBinAndIsRemovedWithoutATrace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "installing the package needs root; run the tests as root to try it";
    MachineLock lock;
    ASSERT_TRUE(lock.held());
    if (Installed())
        GTEST_SKIP() << "brelloc is installed on this machine; the test leaves it alone";

    RemovedAtTheEnd removed;
    const Output install = Apt({"install", PackageFile()});
    ASSERT_EQ(install.code, 0) << install.out.toStdString() << install.err.toStdString();
    ASSERT_TRUE(Installed());
    const QStringList listed =
        Command("dpkg-query", {"-L", "brelloc"}).out.split('\n', Qt::SkipEmptyParts);
    for (const QString& file : PackagedFiles()) {
        EXPECT_TRUE(listed.contains(file)) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }

    // The private CUPS is all the program sees: CUPS_SERVER and HOME point
    // at it, so the log lands in its home too.
    testing_support::PrivateCups cups;
    cups.AddPrinter(print_tests::kTags600.queue, print_tests::kTags600.ppd);
    cups.SetDefault(print_tests::kTags600.queue);
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb does not start";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", display.name());

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForStarted());
    const QString window = Command("xdotool",
                                   {"search", "--sync", "--onlyvisible", "--name",
                                    "^Quorvale, Inc\\. Brelloc Printing$"},
                                   env)
                               .out.section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty());
    // Exit has the focus; the next control in the tab order is Print.
    for (const QStringList& keys : {QStringList{"windowfocus", "--sync", window},
                                    QStringList{"keydown", "Tab", "keyup", "Tab"},
                                    QStringList{"keydown", "space", "keyup", "space"}})
        EXPECT_EQ(Command("xdotool", keys, env).code, 0) << keys.join(' ').toStdString();

    const int job = FirstJob(print_tests::kTags600.queue);
    ASSERT_GT(job, 0) << "no job reached the printer";
    ASSERT_EQ(cups.WaitForJob(job), IPP_JSTATE_COMPLETED);
    QTemporaryDir dir;
    const QString capture = dir.filePath("job.pdf");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(cups.CaptureFile(print_tests::kTags600.queue)),
                            capture));
    const auto pages = testing_support::ReadPdfPaths(capture.toStdString());
    ASSERT_EQ(pages.size(), 1u);
    testing_support::PdfPage page = pages[0];
    const print_tests::TestPrinter& printer = print_tests::kTags600;
    for (testing_support::PdfPath& path : page.paths)
        path = testing_support::InDots(path, page.height, printer.dpi / 72.0, printer.originX,
                                       printer.originY);
    // The window's starting settings at 600 dpi on 4800 x 6600 dots.
    EXPECT_TRUE(testing_support::PageDrawsCalls(testing_support::OneStrokePerLine(page),
                                                print_tests::SheetCalls(sheet::Kind::Rectangle,
                                                                        {1200, 2175, 750, 225},
                                                                        4800, 6600, true, true)));
    EXPECT_TRUE(LogOnceDone(QDir::home().filePath("_~PrtTag.Txt")).startsWith("Tags600\r\n"));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(-1));

    const Output remove = Apt({"remove", "brelloc"});
    ASSERT_EQ(remove.code, 0) << remove.out.toStdString() << remove.err.toStdString();
    // Not even its configuration is left for a purge.
    const QString status = Command("dpkg-query", {"-W", "-f=${db:Status-Status}", "brelloc"}).out;
    EXPECT_TRUE(status.isEmpty() || status == "not-installed") << status.toStdString();
    for (const QString& file : PackagedFiles())
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kDocFolder));
}

} // namespace
