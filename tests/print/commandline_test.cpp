// A print from the command line (`brelloc --print`), the built program run
// with no display against a private CUPS scheduler: its job's page and log
// file are those of a Print from the window with the same choices; a
// failure the window would box is its box's text on one line, exit 1; a
// refused option says which and what it takes, exit 2, and asks the
// scheduler nothing.
#include "tests/print/printwindow.h"

#include "ui/radiogroup.h"
#include "ui/updown.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

using print_tests::kNarrow300;
using print_tests::kTags600;
using print_tests::PrintWindow;
using print_tests::TestPrinter;

struct ProgramRun {
    int code = -1;
    QString out;
    QString err;
};

// The program as a script would run it: no display, the environment this
// test has (the private scheduler's CUPS_SERVER and HOME) unless changed.
ProgramRun RunProgram(const QStringList& args, const QString& cupsServer = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (!cupsServer.isEmpty())
        env.insert("CUPS_SERVER", cupsServer);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(BRELLOC_PROGRAM, args);
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// The newest job the scheduler holds for the queue (0: none).
int NewestJob(const char* queue) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

// Two read-back pages draw the same: the same paper, the same paths in the
// same order with the same points, pen and colour.
void ExpectSamePage(const testing_support::PdfPage& a, const testing_support::PdfPage& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.paths.size(), b.paths.size());
    ASSERT_FALSE(a.paths.empty());
    for (std::size_t i = 0; i < a.paths.size(); ++i) {
        const testing_support::PdfPath& p = a.paths[i];
        const testing_support::PdfPath& q = b.paths[i];
        ASSERT_EQ(p.segments.size(), q.segments.size()) << "path " << i;
        for (std::size_t s = 0; s < p.segments.size(); ++s) {
            ASSERT_EQ(p.segments[s].op, q.segments[s].op) << "path " << i;
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(p.segments[s].p[k].x, q.segments[s].p[k].x) << "path " << i;
                ASSERT_EQ(p.segments[s].p[k].y, q.segments[s].p[k].y) << "path " << i;
            }
        }
        EXPECT_EQ(p.lineWidth, q.lineWidth) << "path " << i;
        EXPECT_EQ(p.strokeRgb, q.strokeRgb) << "path " << i;
    }
}

// One set of choices, made in the window and given as options.
struct Choices {
    const char* name;
    QStringList options;
    const TestPrinter* printer; // the default one unless another is chosen
    int kind;
    int widthSteps;   // from the window's 32
    int openingSteps; // from what the width leaves it
    bool opening;
    bool hole;
    QColor color;
};

void PrintTo(const Choices& c, std::ostream* os) {
    *os << c.name;
}

class SameAsTheWindow : public ::testing::TestWithParam<Choices> {};

// The window's opening up-down moved by `steps` with its arrow keys.
void MoveOpening(TForm1& window, int steps) {
    const Qt::Key key = steps < 0 ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < std::abs(steps); ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.HUpDown, &press);
        QCoreApplication::sendEvent(window.HUpDown, &release);
    }
}

// A socket where a scheduler would listen, which only notes whether anyone
// connected.
class ListeningSocket {
  public:
    explicit ListeningSocket(const QString& path) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::strncpy(address.sun_path, bytes.constData(), sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 &&
                     bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 8) == 0 && fcntl(fd_, F_SETFL, O_NONBLOCK) == 0;
    }
    ~ListeningSocket() {
        if (fd_ >= 0)
            close(fd_);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return listening_; }
    const QString& path() const { return path_; }
    bool Connected() const {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0)
            return false;
        close(client);
        return true;
    }

  private:
    QString path_;
    int fd_ = -1;
    bool listening_ = false;
};

} // namespace

TEST_P(SameAsTheWindow, PrintsTheWindowsPageAndLog) {
    const Choices& c = GetParam();
    PrintWindow w({kTags600, kNarrow300});
    if (c.printer != &kTags600)
        w.ChangePrinter(*c.printer);
    w.ChooseKind(c.kind);
    w.MoveWidth(c.widthSteps - 32);
    MoveOpening(w.window(), c.openingSteps - w.window().HUpDown->Position());
    ASSERT_EQ(w.window().HUpDown->Position(), c.openingSteps);
    w.window().PrintOpeningCheckBox->setChecked(c.opening);
    w.window().HoleCB1->setChecked(c.hole);
    if (c.color != Qt::black)
        w.PickColor(c.color, true);
    w.ClickPrint();
    ASSERT_TRUE(w.boxes().texts().empty()) << w.boxes().texts().front().toStdString();
    const int windowJob = w.LastJobId();
    const testing_support::PdfPage windowPage = w.CapturedPage(*c.printer, windowJob);
    const QByteArray windowLog = w.LogBytes();
    ASSERT_FALSE(windowLog.isEmpty());
    w.cups().ClearCapture(c.printer->queue);
    QFile::remove(w.LogPath());

    const ProgramRun run = RunProgram(QStringList{"--print"} + c.options);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QString());
    const int job = NewestJob(c.printer->queue);
    ASSERT_GT(job, windowJob);
    ExpectSamePage(w.CapturedPage(*c.printer, job), windowPage);
    EXPECT_EQ(QString::fromLatin1(w.LogBytes()), QString::fromLatin1(windowLog));
    const int copies = c.options.contains("--copies") ? 3 : 1;
    EXPECT_EQ(std::max(1, w.cups().JobInteger(job, "copies")), copies);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SameAsTheWindow,
    ::testing::Values(Choices{"AsTheWindowStarts", {}, &kTags600, 0, 32, 20, true, true, Qt::black},
                      Choices{"OvalNarrowRedWithoutPunchHole",
                              {"--outline", "oval", "--width", "20", "--no-punch-hole", "--color",
                               "#FF0000"},
                              &kTags600,
                              2,
                              20,
                              15,
                              true,
                              false,
                              QColor(255, 0, 0)},
                      // The window's limits: at the least width the opening can go no
                      // lower than its own least; else it goes up to five steps below
                      // the width.
                      Choices{"NarrowestWithTheOpeningItAllows",
                              {"--width", "8"},
                              &kTags600,
                              0,
                              8,
                              4,
                              true,
                              true,
                              Qt::black},
                      Choices{"RoundedWithTheLargestOpeningForItsWidth",
                              {"--outline", "rounded", "--width", "64", "--opening", "59"},
                              &kTags600,
                              1,
                              64,
                              59,
                              true,
                              true,
                              Qt::black},
                      Choices{"RoundedOnAnotherPrinterWithoutOpening",
                              {"--printer", "Narrow300", "--outline", "rounded", "--width", "40",
                               "--opening", "10", "--no-opening", "--copies", "3"},
                              &kNarrow300,
                              1,
                              40,
                              10,
                              false,
                              true,
                              Qt::black}),
    [](const ::testing::TestParamInfo<Choices>& param) { return std::string(param.param.name); });

// What the window would box, one line with the box's full stop.
TEST(CommandLineFailure, IsTheBoxsTextOnOneLineAndExitOne) {
    PrintWindow w({kTags600});
    const struct {
        QStringList options;
        QString said;
    } cases[] = {
        {{"--printer", "Nosuch"}, "Printer \"Nosuch\" does not exist.\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(QStringList{"--print"} + c.options);
        EXPECT_EQ(run.code, 1) << c.options.join(' ').toStdString();
        EXPECT_EQ(run.err, c.said);
    }
    EXPECT_EQ(NewestJob(kTags600.queue), 0);

    QTemporaryDir dir;
    const ProgramRun none = RunProgram({"--print"}, dir.filePath("no-such-cups.sock"));
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "There is no default printer currently selected.\n");
}

// Every refusal names the option and what it takes, before the scheduler
// is asked anything: a socket that stands in for it is never connected to.
TEST(CommandLineRefusal, NamesTheOptionAndWhatItTakesAndAsksNoScheduler) {
    QTemporaryDir dir;
    ListeningSocket scheduler(dir.filePath("cups.sock"));
    ASSERT_TRUE(scheduler.listening());
    const struct {
        QStringList args;
        QString said; // the first line of standard error
    } cases[] = {
        {{"--print", "--outline", "star"},
         "brelloc: --outline takes rectangle, rounded or oval, not \"star\""},
        {{"--print", "--width", "7"},
         "brelloc: --width takes a whole number of sixteenths of an inch from 8 to 128, not \"7\""},
        {{"--print", "--width", "129"},
         "brelloc: --width takes a whole number of sixteenths of an inch from 8 to 128, not "
         "\"129\""},
        {{"--print", "--width", "2.5"},
         "brelloc: --width takes a whole number of sixteenths of an inch from 8 to 128, not "
         "\"2.5\""},
        {{"--print", "--opening", "3"},
         "brelloc: --opening takes a whole number of sixteenths of an inch for this width from 4 "
         "to 27, not \"3\""},
        {{"--print", "--width", "16", "--opening", "12"},
         "brelloc: --opening takes a whole number of sixteenths of an inch for this width from 4 "
         "to 11, not \"12\""},
        {{"--print", "--color", "red"},
         "brelloc: --color takes a colour as #RRGGBB (such as #FF0000 for red), not \"red\""},
        {{"--print", "--copies", "0"},
         "brelloc: --copies takes a whole number from 1 to 9999, not \"0\""},
        {{"--print", "--printer", ""}, "brelloc: --printer takes a printer's name, not \"\""},
        {{"--print", "--width"},
         "brelloc: --width takes a whole number of sixteenths of an inch from 8 to 128, and no "
         "value follows it"},
        {{"--print", "--opening"},
         "brelloc: --opening takes a whole number of sixteenths of an inch from 4 to the width "
         "less 5, and no value follows it"},
        {{"--width", "10"}, "brelloc: --width is an option of --print"},
        {{"--print", "sheet.pdf"}, "brelloc: unexpected argument \"sheet.pdf\""},
        {{"--bogus"}, "brelloc: Unknown option 'bogus'."},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args, scheduler.path());
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, QString()) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.section('\n', 0, 0), c.said);
        EXPECT_EQ(run.err.section('\n', 1), "Try 'brelloc --help' for the options.\n");
    }
    EXPECT_FALSE(scheduler.Connected()) << "a refused command line asked the scheduler";
}
