// The real program under a virtual display (Xvfb), driven by xdotool: with
// no printing system it shows the no-printer box, then opens its window
// centred, and Exit (which has the focus) ends it by Return or Space.
#include "tests/support/privatecups.h"
#include "ui/logo.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <vector>

namespace {

class ProgramUnderXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
                << tool << " is missing: run scripts/install-deps.sh";
        ASSERT_TRUE(dir.isValid());
        // Xvfb picks a free display and writes its number to stdout.
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(-1))
            number += xvfb.readAllStandardOutput();
        ASSERT_FALSE(number.trimmed().isEmpty());
        env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
        // A printing system that is not there.
        env.insert("CUPS_SERVER", dir.filePath("no-such-cups.sock"));
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(-1);
        }
        xvfb.terminate();
        xvfb.waitForFinished(-1);
    }

    // Runs a tool on the virtual display; its standard output, trimmed.
    QString Tool(const QString& name, const QStringList& args) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(name, args);
        tool.waitForFinished(-1);
        EXPECT_EQ(tool.exitCode(), 0) << name.toStdString() << " " << args.join(' ').toStdString()
                                      << ": " << tool.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The id of the shown window whose whole title is title, once it is mapped.
    QString WindowNamed(const QString& title) {
        return Tool("xdotool", {"search", "--sync", "--onlyvisible", "--name",
                                "^" + QRegularExpression::escape(title) + "$"})
            .section('\n', 0, 0);
    }

    // Where a shown window stands on the screen.
    QRect Geometry(const QString& id) {
        QRect place;
        for (const QString& line :
             Tool("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X="))
                place.moveLeft(value);
            else if (line.startsWith("Y="))
                place.moveTop(value);
            else if (line.startsWith("WIDTH="))
                place.setWidth(value);
            else if (line.startsWith("HEIGHT="))
                place.setHeight(value);
        }
        return place;
    }

    // A key typed into the window (there is no window manager to give it
    // the keyboard, so xdotool does). The press and the release go as two
    // commands: a box that closes on the press takes the focus with it, and
    // a release sent with the press could then be lost, leaving the X server
    // to auto-repeat the key into the window that comes next.
    void Press(const QString& id, const char* key) {
        Tool("xdotool", {"windowfocus", "--sync", id});
        Tool("xdotool", {"keydown", key});
        Tool("xdotool", {"keyup", key});
    }

    // The logo's pixels where image shows it at `at`.
    static std::vector<QRgb> LogoPixels(const QImage& image, QPoint at) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 130; ++x)
                pixels.push_back(image.pixel(at.x() + x, at.y() + y) & 0xffffffu);
        return pixels;
    }

    // The window as it is on the screen, once it shows the logo. xwd, not
    // import: a window that has gone (the program ended) fails xwd, while
    // import waits for a window to be picked with the mouse.
    QImage Screenshot(const QString& id) {
        const std::vector<QRgb> logo = LogoPixels(ui::Logo(), {0, 0});
        QImage shot;
        const QString dump = dir.filePath("window.xwd");
        const QString file = dir.filePath("window.png");
        for (int attempt = 0; attempt < 100 && !program.waitForFinished(0); ++attempt) {
            Tool("xwd", {"-silent", "-id", id, "-out", dump});
            Tool("convert", {dump, file});
            shot = QImage(file);
            if (shot.size() == QSize(592, 413) && LogoPixels(shot, {16, 8}) == logo)
                break;
            QThread::msleep(50); // not painted yet
        }
        return shot;
    }

    // Whether the window, once painted, shows the logo: the notice is not up.
    bool ShowsLogo(const QString& id) {
        const QImage shot = Screenshot(id);
        return shot.size() == QSize(592, 413) &&
               LogoPixels(shot, {16, 8}) == LogoPixels(ui::Logo(), {0, 0});
    }

    QTemporaryDir dir;
    QProcess xvfb;
    QProcess program;
    QProcessEnvironment env;
};

class ExitKey : public ProgramUnderXvfb, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(ExitKey, StartsWithTheNoPrinterBoxThenExitEndsTheProgram) {
    program.setProcessEnvironment(env);
    program.start(BRELLOC_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());

    // The error box's caption is the program file's name.
    const QString box = WindowNamed("brelloc");
    ASSERT_FALSE(box.isEmpty());
    // Before the window opens, the box stands in the middle of the 1024 x 768
    // screen the window opens on.
    const QRect boxPlace = Geometry(box);
    EXPECT_LE((boxPlace.center() - QPoint(511, 383)).manhattanLength(), 2)
        << boxPlace.x() << "," << boxPlace.y() << " " << boxPlace.width() << "x"
        << boxPlace.height();
    Press(box, "Return");

    const QString window = WindowNamed("Quorvale, Inc. Brelloc Printing");
    ASSERT_FALSE(window.isEmpty());
    // Centred on the screen.
    EXPECT_EQ(Geometry(window), QRect(216, 177, 592, 413));

    const QImage shot = Screenshot(window);
    EXPECT_EQ(shot.size(), QSize(592, 413));
    EXPECT_TRUE(LogoPixels(shot, {16, 8}) == LogoPixels(ui::Logo(), {0, 0}));
    EXPECT_EQ(program.state(), QProcess::Running);

    // Within the window the focus is on Exit.
    Press(window, GetParam());
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Program, ExitKey, ::testing::Values("Return", "space"));

#ifdef BRELLOC_HAVE_CUPS
namespace {

// Keys typed while the notice is up after a Print, then those that go on
// to Continue from where they leave the focus.
struct NoticeKeys {
    const char* name;
    std::vector<const char*> keys;
    std::vector<const char*> toContinue;
};

void PrintTo(const NoticeKeys& c, std::ostream* os) {
    *os << c.name;
}

// Each once pressed a covered control: Tab Space quit the program, Tab Tab
// Space printed a second sheet. Now Tab goes between Continue and the notice.
const NoticeKeys kNoticeKeys[] = {
    {"TabSpace", {"Tab", "space"}, {"Tab", "space"}},
    {"TabTabSpace", {"Tab", "Tab", "space"}, {}},
    {"TabSpaceTabTabSpace", {"Tab", "space", "Tab", "Tab", "space"}, {"Tab", "space"}},
};

class KeysUnderTheNotice : public ProgramUnderXvfb,
                           public ::testing::WithParamInterface<NoticeKeys> {};

} // namespace

// While the notice is up after a Print, the keys reach the notice and
// Continue alone: no key quits or prints; Continue is the only way on.
TEST_P(KeysUnderTheNotice, ReachOnlyTheNoticeAndContinue) {
    testing_support::PrivateCups cups;
    cups.AddPrinter("Tags600", "tags600.ppd");
    cups.SetDefault("Tags600");
    env.insert("CUPS_SERVER", QString::fromStdString(cups.Socket()));
    env.insert("HOME", qEnvironmentVariable("HOME"));
    program.setProcessEnvironment(env);
    program.start(BRELLOC_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());
    const QString window = WindowNamed("Quorvale, Inc. Brelloc Printing");
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(ShowsLogo(window));

    // Exit has the focus; Print is next.
    Press(window, "Tab");
    Press(window, "space");
    bool printed = false;
    for (int attempt = 0; attempt < 3000 && !printed; ++attempt) {
        printed = cups.JobInteger(1, "job-id") == 1;
        if (!printed)
            QThread::msleep(20);
    }
    ASSERT_TRUE(printed) << "the first Print made no job";
    EXPECT_EQ(cups.WaitForJob(1), 9);

    for (const char* key : GetParam().keys) {
        ASSERT_FALSE(program.waitForFinished(0)) << "the program ended with the notice up";
        Press(window, key);
    }
    for (const char* key : GetParam().toContinue)
        Press(window, key);
    // The logo shows again once every key before it is handled.
    EXPECT_TRUE(ShowsLogo(window));
    EXPECT_EQ(program.state(), QProcess::Running) << "a key under the notice quit the program";
    EXPECT_EQ(cups.JobInteger(2, "job-id"), -1) << "a key under the notice printed again";
}

INSTANTIATE_TEST_SUITE_P(Program, KeysUnderTheNotice, ::testing::ValuesIn(kNoticeKeys),
                         [](const auto& row) { return std::string(row.param.name); });
#endif

// The command line, with no display at all: usage and the version on
// standard output and exit 0, an unknown option on standard error and exit
// 2; none of them opens the window.
TEST(ProgramCommandLine, AnswersWithoutADisplayAndOpensNoWindow) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const struct {
        QStringList args;
        int code;
        QString out; // the start of standard output
        QString err; // the whole of standard error
    } cases[] = {
        {{"--help"}, 0, "Usage: " BRELLOC_PROGRAM " [options]\n", ""},
        {{"-h"}, 0, "Usage: " BRELLOC_PROGRAM " [options]\n", ""},
        {{"--version"}, 0, "brelloc " BRELLOC_VERSION "\n", ""},
        {{"--frobnicate"},
         2,
         "",
         "brelloc: Unknown option 'frobnicate'.\nTry 'brelloc --help' for the options.\n"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(BRELLOC_PROGRAM, c.args);
        ASSERT_TRUE(program.waitForFinished(30000)) << c.args.join(' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.code) << c.args.join(' ').toStdString();
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out))
            << c.args.join(' ').toStdString() << ": " << out.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), c.err);
    }
}

// Usage names every option of a print.
TEST(ProgramCommandLine, HelpListsTheOptionsOfAPrint) {
    QProcess program;
    program.start(BRELLOC_PROGRAM, {"--help"});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const char* option :
         {"--print", "--printer <name>", "--outline <kind>", "--width <n>", "--opening <n>",
          "--no-opening", "--no-punch-hole", "--color <#RRGGBB>", "--copies <n>", "--version"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(option))) << option;
}
