// The run's connection for jobs, against the private CUPS: a queue asked
// about a job tells whether it has vanished; a job goes with its document
// and completes; a refusing queue's reason reaches the failure; a job whose
// hand-over is cut off by the scheduler's stop leaves no job behind.
#include "core/error.h"
#include "platform/jobconnection.h"
#include "scopedenvironment.h"
#include "testprinters.h"

#include <QDir>
#include <QTimer>

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({kTestQueues[0], {"Refuser", "letter300.ppd"}}));

constexpr int kCompleted = 9; // IPP job-state

// Any bytes do for the test queues, whose filter passes the job on as it is.
QByteArray Document(int size) {
    QByteArray bytes("%PDF-1.4\n");
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

// The jobs the scheduler still means to print on `queue`.
int ActiveJobs(const char* queue) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

TEST(JobConnection, JobGetsItsDocumentAndCompletes) {
    platform::cups::JobConnection jobs;
    Cups().ClearCapture("Letter300");
    const platform::cups::Checked checked = jobs.Validate("Letter300", "", {{"copies", "2"}});
    EXPECT_FALSE(checked.vanished);
    EXPECT_EQ(checked.refusal, "");
    int calls = 0;
    const QByteArray document = Document(100000);
    const int job = jobs.Print("Letter300", "", {{"copies", "2"}}, document, [&] { ++calls; });
    ASSERT_GT(job, 0);
    EXPECT_EQ(calls, 4) << "once after each piece of 32 KB";
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobInteger(job, "copies"), 2);
    EXPECT_EQ(QByteArray::fromStdString(Cups().ReadCapture("Letter300")), document);

    // The same connection takes the next job.
    EXPECT_FALSE(jobs.Validate("Letter300/instance", "", {}).vanished);
    const int next = jobs.Print("Letter300/instance", "", {}, Document(10), [&] { ++calls; });
    ASSERT_GT(next, job);
    EXPECT_EQ(calls, 5) << "at least once";
    EXPECT_EQ(Cups().WaitForJob(next), kCompleted);
}

// The window's events, handled while the document goes out, may ask the
// scheduler on the same connection object: the job still goes whole.
TEST(JobConnection, AskingWhileTheDocumentGoesOutLeavesTheJobWhole) {
    platform::cups::JobConnection jobs;
    Cups().ClearCapture("Letter300");
    const QByteArray document = Document(100000);
    int answered = 0;
    const int job = jobs.Print("Letter300", "", {}, document, [&] {
        if (!jobs.Validate("Letter300", "", {}).vanished)
            ++answered;
    });
    ASSERT_GT(job, 0);
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(QByteArray::fromStdString(Cups().ReadCapture("Letter300")), document);
}

// Asking makes no job; a refusing queue refuses the job itself too.
TEST(JobConnection, VanishedAndRefusingQueuesAreToldWhenAsked) {
    platform::cups::JobConnection jobs;
    const platform::cups::Checked missing = jobs.Validate("NoSuchQueue", "", {});
    EXPECT_TRUE(missing.vanished);

    Cups().RejectJobs("Refuser");
    const platform::cups::Checked refused = jobs.Validate("Refuser", "", {});
    EXPECT_FALSE(refused.vanished);
    try {
        jobs.Print("Refuser", "", {}, Document(10), [] {});
        ADD_FAILURE() << "a refusing queue took the job";
    } catch (const platform::Error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Printer \"Refuser\" refused the job: ", 0), 0u) << message;
        EXPECT_NE(message.find("not accepting jobs"), std::string::npos) << message;
    }
    EXPECT_EQ(ActiveJobs("Refuser"), 0);
}

// A client set-up that demands encryption, which the program does not
// make: the queue is not taken for gone, the refusal says why, and the job
// is refused with that reason.
TEST(JobConnection, DemandedEncryptionIsTheRefusal) {
    const char* const reason =
        "The printing system demands an encrypted connection, which this program does not make";
    ScopedEnvironment environment;
    environment.Set("CUPS_ENCRYPTION", "Required");
    platform::cups::JobConnection jobs; // finds the scheduler afresh
    const platform::cups::Checked checked = jobs.Validate("Letter300", "", {});
    EXPECT_FALSE(checked.vanished);
    EXPECT_EQ(checked.refusal, reason);
    try {
        jobs.Print("Letter300", "", {}, Document(10), [] {});
        ADD_FAILURE() << "a job went unencrypted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.what(), "Printer \"Letter300\" refused the job: " + std::string(reason));
    }
}

// The scheduler stops in the middle of the hand-over: the failure names the
// queue, and once the scheduler is back no job of it is left to print; the
// next job, on the same connection object, prints.
TEST(JobConnection, AJobCutOffBySchedulerLeavesNoJobBehind) {
    platform::cups::JobConnection jobs;
    ASSERT_FALSE(jobs.Validate("Letter300", "", {}).vanished);
    bool stopped = false;
    try {
        jobs.Print("Letter300", "", {}, Document(4 << 20), [&] {
            if (!stopped)
                Cups().Stop();
            stopped = true;
        });
        ADD_FAILURE() << "the hand-over went through a stopped scheduler";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Printer \"Letter300\" refused the job: ", 0), 0u)
            << e.what();
    }

    Cups().Start();
    EXPECT_EQ(ActiveJobs("Letter300"), 0);
    ASSERT_FALSE(jobs.Validate("Letter300", "", {}).vanished);
    const int next = jobs.Print("Letter300", "", {}, Document(10), [] {});
    ASSERT_GT(next, 0);
    EXPECT_EQ(Cups().WaitForJob(next), kCompleted);
}

// Through the printer service: the scheduler stops while the page goes out.
// The print fails naming the printer; once the scheduler is back, the next
// print is the next contact, and after it no job of the program's is left
// to print but its own, which completes.
TEST(HandOver, SchedulerStoppedDuringItLeavesNoJobPending) {
    Cups().SetDefault("Letter300");
    platform::QtPrinter& printer = FreshPrinter();
    printer.BeginDoc();
    printer.SetPenWidth(2);
    for (int y = 0; y < printer.PageHeight(); y += 10) {
        printer.Canvas().MoveTo(0, y);
        printer.Canvas().LineTo(printer.PageWidth(), y);
    }
    QTimer::singleShot(0, [] { Cups().Stop(); }); // runs while the page goes out
    try {
        printer.EndDoc();
        ADD_FAILURE() << "the page went out to a stopped scheduler";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Printer \"Letter300\" refused the job: ", 0), 0u)
            << e.what();
    }
    EXPECT_FALSE(printer.Printing());

    Cups().Start();
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_EQ(Cups().WaitForJob(printer.LastJobId()), kCompleted);
    EXPECT_EQ(ActiveJobs("Letter300"), 0);
}

// The page goes to the scheduler from memory: a temporary folder that does
// not exist stops no print, and nothing is written at the root instead.
TEST(HandOver, NeedsNoTemporaryFile) {
    Cups().SetDefault("Letter300");
    platform::QtPrinter& printer = FreshPrinter();
    ASSERT_GT(printer.PageWidth(), 0); // measured while the folder is there
    const QByteArray folder = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent-brelloc-tmp");
    printer.BeginDoc();
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(100, 100);
    printer.EndDoc();
    if (folder.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", folder);
    EXPECT_EQ(Cups().WaitForJob(printer.LastJobId()), kCompleted);
    EXPECT_TRUE(QDir("/").entryList({"brelloc-job-*"}).isEmpty());
}

} // namespace
