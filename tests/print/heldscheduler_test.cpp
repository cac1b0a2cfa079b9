// The window against a scheduler that does not answer: the private CUPS
// held still (SIGSTOP) at the start, before a print and while a job opens,
// and a scheduler that nothing listens for. The window is served all the
// while: it opens, repaints and takes clicks; once the scheduler answers,
// what waited for it goes on as if it had answered at once.
#include "tests/print/printwindow.h"

#include "core/printer.h"
#include "platform/cups/connection.h"
#include "platform/qtprinter.h"
#include "tests/support/errorboxes.h"
#include "tests/support/scopedenvironment.h"
#include "ui/radiogroup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using print_tests::kTags600;
using print_tests::LogFile;
using print_tests::PrintWindow;
using print_tests::Start;

// The log of a print of the starting settings on Tags600.
QByteArray StartingLog() {
    return LogFile({"Tags600", "Rectangle", "Printable area is X =4800 Y =6600", "dpi =600",
                    "# of Tags Across = 2 Tags Down = 5", "Tag size in inches is W =2.000 L =1.250",
                    "Tag size in dots is W =1200 L =2175", "Finished drawing a column to printer.",
                    "Finished drawing a column to printer.", "Printing done."});
}

bool NoticeShown(TForm1& w) {
    return w.AdRE->isVisible() && w.ContinueButton->isVisible() && !w.InfoRichEdit->isVisible();
}

// Counts the paint events a widget gets.
class Paints : public QObject {
  public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Handles the window's events until `done` holds.
void ServeUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs `step` from the event loop once a job is under way (BeginDoc has
// begun): the first moment the window is served during a print.
void WhenPrinting(std::function<void()> step) {
    QTimer::singleShot(0, [step] {
        if (platform::Printer().Printing())
            step();
        else
            WhenPrinting(step);
    });
}

// Handles the window's events for `span`.
void ServeFor(std::chrono::milliseconds span) {
    bool over = false;
    QTimer::singleShot(span, [&] { over = true; });
    ServeUntil([&] { return over; });
}

// A scheduler step's time limit, shortened for a test.
class ShortSteps {
  public:
    explicit ShortSteps(std::chrono::milliseconds limit) : kept_(platform::cups::StepLimit()) {
        platform::cups::SetStepLimit(limit);
    }
    ~ShortSteps() { platform::cups::SetStepLimit(kept_); }

  private:
    std::chrono::milliseconds kept_;
};

// Held from before the start's read, for several times a step's time limit:
// the window opens at once, usable, its counts waiting; the start asks again
// and again, and after the release they show, for the width then set.
TEST(SchedulerHeld, AtTheStartTheWindowOpensUsableAndTheCountsFollow) {
    const std::chrono::milliseconds step{100};
    ShortSteps shortSteps(step);
    PrintWindow run({kTags600}, Start::Held);
    TForm1& w = run.window();
    // It paints what it is asked to.
    Paints painted(&w);
    w.update();
    ServeUntil([&] { return painted.count > 0; });
    EXPECT_EQ(w.TagsAcrossEdit->text(), "TagsAcrossEdit");
    EXPECT_EQ(w.TagsDownEdit->text(), "TagsDownEdit");
    // The width steps as usual; the counts wait for the measurement.
    run.MoveWidth(1);
    EXPECT_EQ(w.WEdit->text(), "2.062");
    run.MoveWidth(-1);
    EXPECT_EQ(w.WEdit->text(), "2.000");
    EXPECT_EQ(w.TagsAcrossEdit->text(), "TagsAcrossEdit");
    // Long enough for a step to run out: libcups itself first waits up to
    // a second for the scheduler to take the request.
    ServeFor(std::chrono::milliseconds(1500) + 5 * step);
    EXPECT_TRUE(run.boxes().texts().empty());

    run.cups().Release();
    ServeUntil([&] {
        return w.TagsAcrossEdit->text() != "TagsAcrossEdit" || !run.boxes().texts().empty();
    });
    EXPECT_EQ(w.TagsAcrossEdit->text(), "Tags Across = 2");
    EXPECT_EQ(w.TagsDownEdit->text(), "Tags Down = 5");
    EXPECT_TRUE(run.boxes().texts().empty());
}

// Print before the start's measurement has come: the notice is up and the
// print waits for it, then goes on with the counts shown.
TEST(SchedulerHeld, APrintBeforeTheFirstMeasurementWaitsForIt) {
    PrintWindow run({kTags600}, Start::Held);
    TForm1& w = run.window();
    bool noticeWhileHeld = false;
    QTimer::singleShot(0, [&] {
        noticeWhileHeld = NoticeShown(w) && w.TagsAcrossEdit->text() == "TagsAcrossEdit";
        run.cups().Release();
    });
    run.ClickPrint();
    EXPECT_TRUE(noticeWhileHeld);
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>());
    EXPECT_EQ(w.TagsAcrossEdit->text(), "Tags Across = 2");
    ASSERT_GT(run.LastJobId(), 0);
    EXPECT_EQ(run.cups().WaitForJob(run.LastJobId()), 9);
    EXPECT_EQ(run.LogBytes(), StartingLog());
}

// Held once the job has begun: Continue brings the controls back and the
// window repaints; a second Print ends in the box "Printing in progress.";
// after the release the first job prints and its log is written.
TEST(SchedulerHeld, WhileAJobWaitsTheWindowIsServedAndASecondPrintIsRefused) {
    PrintWindow run({kTags600});
    TForm1& w = run.window();
    run.cups().Hold();
    bool continued = false;
    bool repainted = false;
    WhenPrinting([&] {
        Paints painted(w.InfoRichEdit);
        run.ClickContinue();
        continued = !w.AdRE->isVisible() && w.InfoRichEdit->isVisible();
        ServeUntil([&] { return painted.count > 0; });
        repainted = true;
        run.ClickPrint();
        run.cups().Release();
    });
    run.ClickPrint();
    EXPECT_TRUE(continued);
    EXPECT_TRUE(repainted);
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Printing in progress."});
    ASSERT_GT(run.LastJobId(), 0);
    EXPECT_EQ(run.cups().WaitForJob(run.LastJobId()), 9);
    EXPECT_EQ(run.LogBytes(), StartingLog());
    EXPECT_EQ(run.cups().LastJob("Tags600"), run.LastJobId()) << "one job, the first print's";
}

// A socket that nothing listens on: connecting is refused.
class RefusingSocket {
  public:
    RefusingSocket() : path_(dir_.filePath("cups.sock").toStdString()) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RefusingSocket() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool Bound() const { return bound_; }
    const std::string& Path() const { return path_; }

  private:
    QTemporaryDir dir_;
    std::string path_;
    int fd_ = -1;
    bool bound_ = false;
};

// Nothing listening: no printer, known at once. The start's box shows while
// the window is being made, before it opens, with nothing waited for: the
// program's calls on a scheduler never give up by themselves, so one that
// had waited for an answer would still be waiting.
TEST(SchedulerAbsent, NothingListeningIsTheNoPrinterBoxBeforeTheWindowOpens) {
    RefusingSocket refusing;
    ASSERT_TRUE(refusing.Bound());
    testing_support::ScopedEnvironment environment;
    environment.Set("CUPS_SERVER", refusing.Path().c_str());
    platform::SetPrinter(platform::MakeSystemPrinter());
    platform::Printer().ReadAhead();
    testing_support::ErrorBoxes boxes;
    TForm1 window;
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{"There is no default printer currently selected."});
    EXPECT_EQ(window.TagsAcrossEdit->text(), "TagsAcrossEdit");
    EXPECT_EQ(window.TagsDownEdit->text(), "TagsDownEdit");
    platform::SetPrinter(nullptr);
}

} // namespace
