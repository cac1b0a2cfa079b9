// The window's Print against the private CUPS through a proxy that breaks
// the scheduler's answers (tests/support/schedulerproxy): once the job is
// made, whatever becomes of an answer, the job's own state at the scheduler
// decides the print: a job there to print is printed once and the log
// written; a job given up on is cancelled, at once or at the next contact;
// a scheduler silent past a step's time limit ends that step with "The
// printing system does not answer.", and the next one asks again.
#include "core/error.h"
#include "platform/cups/connection.h"
#include "platform/logwriter.h"
#include "testprinters.h"
#include "tests/support/errorboxes.h"
#include "tests/support/pdfpaths.h"
#include "tests/support/schedulerproxy.h"
#include "ui/taghangers1.h"

#include <QCoreApplication>
#include <QFile>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace testing_support;
using Fault = SchedulerProxy::Fault;

namespace {

constexpr const char* kQueue = "Letter300";
// Short, so that a held answer reaches it at once.
constexpr std::chrono::milliseconds kStepLimit{1500};
constexpr const char* kNoAnswer = "The printing system does not answer.";

std::unique_ptr<SchedulerProxy>& Proxy() {
    static std::unique_ptr<SchedulerProxy> proxy;
    return proxy;
}

SchedulerOptions OverTcp() {
    SchedulerOptions options;
    options.tcp = true;
    return options;
}

// This process reaches the scheduler through the proxy; the tests' own
// questions (PrivateCups's, lpstat's) go to its socket.
[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{kQueue, "letter300.ppd"}}, OverTcp(), [](PrivateCups& cups) {
        Proxy() = std::make_unique<SchedulerProxy>(cups.Port());
        setenv("CUPS_SERVER", Proxy()->Server().c_str(), 1);
        cupsSetServer(Proxy()->Server().c_str());
        cups.SetDefault(kQueue);
    }));

// Set up after the scheduler, torn down before it.
class ProxyEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { Proxy().reset(); }
};
[[maybe_unused]] auto* const kProxyEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProxyEnvironment);

// The queue's jobs as lpstat lists them, straight from the scheduler.
std::string Lpstat(const QStringList& arguments) {
    QProcessEnvironment direct;
    direct.insert("CUPS_SERVER", QString::fromStdString(Cups().Socket()));
    return Cups().Client("lpstat", arguments, direct).output;
}

void Switch(const char* command) {
    QProcessEnvironment direct;
    direct.insert("CUPS_SERVER", QString::fromStdString(Cups().Socket()));
    ASSERT_EQ(Cups().Client(command, {kQueue}, direct).exitCode, 0) << command;
}

QByteArray Log() {
    QFile file(QString::fromStdString(platform::LogPath()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window on the default printer, its boxes caught.
class BrokenAnswer : public ::testing::Test {
  protected:
    void SetUp() override {
        Proxy()->Heal();
        platform::cups::SetStepLimit(kStepLimit);
        FreshPrinter();
        window_ = std::make_unique<TForm1>();
        window_->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(boxes_.texts().empty()) << boxes_.texts().front().toStdString();
    }
    void TearDown() override {
        Proxy()->Heal();
        window_.reset();
        platform::cups::SetStepLimit(limit_);
    }

    // Clicks Print with the log and the capture removed; the box shown, if any.
    std::string Print() {
        QFile::remove(QString::fromStdString(platform::LogPath()));
        Cups().ClearCapture(kQueue);
        boxes_.clear();
        window_->PrintButton->click();
        window_->ContinueButton->click();
        return boxes_.texts().empty() ? std::string() : boxes_.texts().front().toStdString();
    }
    int LastJobId() const {
        return dynamic_cast<platform::QtPrinter&>(platform::Printer()).LastJobId();
    }
    // The page printed, read back once the job completed.
    std::size_t PagesPrinted(int id) const {
        EXPECT_EQ(Cups().WaitForJob(id), IPP_JSTATE_COMPLETED);
        return ReadPdfPaths(Cups().CaptureFile(kQueue)).size();
    }
    bool LogDone() const { return Log().endsWith("Printing done.\r\n"); }

    ErrorBoxes boxes_;
    std::unique_ptr<TForm1> window_;
    std::chrono::milliseconds limit_ = platform::cups::StepLimit();
};

struct AnswerCase {
    std::string label;
    ipp_op_t operation;
    Fault fault;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.label;
}

class AnswerOfAJobMade : public BrokenAnswer, public ::testing::WithParamInterface<AnswerCase> {};

// The scheduler made the job and took its page; its answer is broken on the
// way. The job is printed, once, and the print ends as one that went.
TEST_P(AnswerOfAJobMade, EndsAsTheJobAtTheScheduler) {
    const AnswerCase& c = GetParam();
    const int before = Cups().LastJob(kQueue);
    const int broken = Proxy()->Broken();
    Proxy()->Break(c.operation, c.fault);
    EXPECT_EQ(Print(), "");
    EXPECT_EQ(Proxy()->Broken(), broken + 1) << "the answer was broken";
    Proxy()->Heal();
    const int job = LastJobId();
    EXPECT_EQ(job, before + 1);
    EXPECT_EQ(Cups().LastJob(kQueue), job) << "one job made";
    EXPECT_EQ(PagesPrinted(job), 1u);
    EXPECT_TRUE(LogDone()) << Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnswerOfAJobMade,
    ::testing::Values(AnswerCase{"DocumentAnswerLost", IPP_OP_SEND_DOCUMENT, Fault::Lose},
                      AnswerCase{"DocumentAnswerCut", IPP_OP_SEND_DOCUMENT, Fault::Cut},
                      // Held past the step's limit: the job, asked afresh, is there.
                      AnswerCase{"DocumentAnswerLate", IPP_OP_SEND_DOCUMENT, Fault::Hold},
                      AnswerCase{"DocumentAnswerWithoutJobId", IPP_OP_SEND_DOCUMENT,
                                 Fault::DropJobId},
                      // The job is found among the user's jobs waiting for a document.
                      AnswerCase{"CreateAnswerWithoutJobId", IPP_OP_CREATE_JOB, Fault::DropJobId},
                      // Lost, the same: the job waits there for its document.
                      AnswerCase{"CreateAnswerLost", IPP_OP_CREATE_JOB, Fault::Lose}),
    [](const auto& param) { return param.param.label; });

// The answer is lost and the scheduler is away a moment, as when it starts
// again: the job's state is asked again until it answers.
TEST_F(BrokenAnswer, LostWhileTheSchedulerStartsAgainIsAskedUntilItAnswers) {
    const int before = Cups().LastJob(kQueue);
    Proxy()->Break(IPP_OP_SEND_DOCUMENT, Fault::Lose);
    Proxy()->RefuseAfterBreaking(3);
    EXPECT_EQ(Print(), "");
    Proxy()->Heal();
    EXPECT_EQ(LastJobId(), before + 1);
    EXPECT_EQ(PagesPrinted(LastJobId()), 1u);
    EXPECT_TRUE(LogDone());
}

// A silent scheduler: the hand-over and the question after it reach their
// limits, the print fails with no log, the job is cancelled at the next
// contact rather than left to print later, and the next Print goes.
TEST_F(BrokenAnswer, SilentSchedulerEndsTheHandOverAndTheJobIsCancelled) {
    Switch("cupsdisable"); // the job waits at the scheduler, to be seen cancelled
    const int before = Cups().LastJob(kQueue);
    Proxy()->Break(IPP_OP_SEND_DOCUMENT, Fault::Hold);
    Proxy()->Break(IPP_OP_GET_JOB_ATTRIBUTES, Fault::Hold);
    EXPECT_EQ(Print(), kNoAnswer);
    EXPECT_TRUE(Log().isEmpty());
    Proxy()->Heal();
    const int given = before + 1;
    ASSERT_EQ(Cups().LastJob(kQueue), given);
    EXPECT_NE(Lpstat({"-o", kQueue}).find(std::string(kQueue) + "-" + std::to_string(given)),
              std::string::npos)
        << "still pending until the next contact";

    EXPECT_EQ(Print(), "");
    EXPECT_EQ(Cups().WaitForJob(given), IPP_JSTATE_CANCELED);
    Switch("cupsenable");
    EXPECT_EQ(LastJobId(), given + 1);
    EXPECT_EQ(PagesPrinted(LastJobId()), 1u);
    EXPECT_TRUE(LogDone());
    EXPECT_EQ(Lpstat({"-o", kQueue}), "") << "no job left pending";
}

// Cut off before the job's page was all there: the job made is cancelled
// at once, and the print fails.
TEST_F(BrokenAnswer, JobWithoutItsPageIsCancelled) {
    const int before = Cups().LastJob(kQueue);
    Proxy()->Break(IPP_OP_SEND_DOCUMENT, Fault::LoseRequest);
    EXPECT_EQ(Print(), "The printing system closed the connection.");
    EXPECT_TRUE(Log().isEmpty());
    Proxy()->Heal();
    ASSERT_EQ(Cups().LastJob(kQueue), before + 1);
    EXPECT_EQ(Cups().WaitForJob(before + 1), IPP_JSTATE_CANCELED);
    EXPECT_EQ(Lpstat({"-o", kQueue}), "");
}

// A silent scheduler as the selected printer is measured again (after
// Printer Setup) and as the printers are listed (the program's start): the step
// ends with the same words, and the next one asks again and gets its answer.
TEST_F(BrokenAnswer, SilentListingOrMeasurementEndsItAndTheNextAsksAgain) {
    auto& measured = dynamic_cast<platform::QtPrinter&>(platform::Printer());
    const int width = measured.PageWidth();
    struct Step {
        const char* label;
        ipp_op_t silentTo;
        std::function<int()> run;
    };
    const Step steps[] = {
        {"measurement", IPP_OP_GET_PRINTER_ATTRIBUTES,
         [&] {
             measured.SelectPrinter(kQueue); // to be measured afresh
             return measured.PageWidth();
         }},
        // A service made afresh, as at the start (the one measured goes).
        {"listing", IPP_OP_CUPS_GET_DEFAULT, [] { return FreshPrinter().PrinterIndex(); }}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        Proxy()->Break(step.silentTo, Fault::Hold);
        try {
            step.run();
            ADD_FAILURE() << "a silent scheduler answered";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()) + ".", kNoAnswer);
        }
        Proxy()->Heal();
    }
    platform::QtPrinter& listed = FreshPrinter();
    EXPECT_EQ(listed.Printers(), std::vector<std::string>{kQueue});
    EXPECT_EQ(listed.PageWidth(), width);
}

// The user's own options for the queue, in lpoptions, read as the program
// starts.
class JobRequest : public BrokenAnswer {
  protected:
    void SetUp() override {
        Cups().WriteUserFile("lpoptions", "Dest Letter300 job-priority=20\n");
        BrokenAnswer::SetUp();
    }
    void TearDown() override {
        BrokenAnswer::TearDown();
        Cups().WriteUserFile("lpoptions", "");
    }
};

// The job is made with its own options and the user's for the queue; what
// libcups tells of the printer with the destination (its state, its
// description, its defaults) is the scheduler's already, and stays out.
TEST_F(JobRequest, AsksForTheJobsAndTheUsersOptionsOnly) {
    EXPECT_EQ(Print(), "");
    const std::vector<std::string> asked = Proxy()->JobAttributes(IPP_OP_CREATE_JOB);
    auto has = [&](const std::string& attribute) {
        return std::find(asked.begin(), asked.end(), attribute) != asked.end();
    };
    EXPECT_TRUE(has("media=Letter"));
    EXPECT_TRUE(has("sides=one-sided"));
    EXPECT_TRUE(has("job-priority=20"));
    for (const std::string& attribute : asked) {
        EXPECT_NE(attribute.rfind("printer-", 0), 0u) << attribute;
        EXPECT_NE(attribute.rfind("marker-", 0), 0u) << attribute;
        EXPECT_NE(attribute.rfind("device-uri", 0), 0u) << attribute;
    }
    for (const char* printerDefault : {"copies=1", "number-up=1", "job-sheets=none,none",
                                       "finishings=none", "print-color-mode=color"})
        EXPECT_FALSE(has(printerDefault)) << printerDefault;
    EXPECT_EQ(PagesPrinted(LastJobId()), 1u);
}

} // namespace
