// The run's connection for jobs, against the private CUPS: a job is made,
// gets its document and completes; a vanished or refusing queue says so at
// the job's creation; a job whose hand-over fails is cancelled, at once or,
// when the scheduler was gone, at the next contact once it is back.
#include "core/error.h"
#include "platform/jobconnection.h"
#include "testprinters.h"

#include <QDir>
#include <QTimer>

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({kTestQueues[0], {"Refuser", "letter300.ppd"}}));

constexpr int kCancelled = 7; // IPP job-states
constexpr int kCompleted = 9;

// Any bytes do for the test queues, whose filter passes the job on as it is.
QByteArray Document(int size) {
    QByteArray bytes("%PDF-1.4\n");
    bytes += QByteArray(size - bytes.size(), 'x');
    return bytes;
}

TEST(JobConnection, JobGetsItsDocumentAndCompletes) {
    platform::cups::JobConnection jobs;
    Cups().ClearCapture("Letter300");
    const platform::cups::Created created = jobs.Create("Letter300", "", {{"copies", "2"}});
    ASSERT_GT(created.job, 0);
    EXPECT_FALSE(created.vanished);
    int calls = 0;
    const QByteArray document = Document(100000);
    jobs.Send("Letter300", created.job, document, [&] { ++calls; });
    EXPECT_EQ(calls, 4) << "once after each piece of 32 KB";
    EXPECT_EQ(Cups().WaitForJob(created.job), kCompleted);
    EXPECT_EQ(Cups().JobInteger(created.job, "copies"), 2);
    EXPECT_EQ(QByteArray::fromStdString(Cups().ReadCapture("Letter300")), document);

    // The same connection takes the next job.
    const platform::cups::Created next = jobs.Create("Letter300/instance", "", {});
    ASSERT_GT(next.job, created.job);
    jobs.Send("Letter300", next.job, Document(10), [&] { ++calls; });
    EXPECT_EQ(calls, 5) << "at least once";
    EXPECT_EQ(Cups().WaitForJob(next.job), kCompleted);
}

TEST(JobConnection, VanishedAndRefusingQueuesAreToldAtCreation) {
    platform::cups::JobConnection jobs;
    const platform::cups::Created missing = jobs.Create("NoSuchQueue", "", {});
    EXPECT_EQ(missing.job, 0);
    EXPECT_TRUE(missing.vanished);

    Cups().RejectJobs("Refuser");
    const platform::cups::Created refused = jobs.Create("Refuser", "", {});
    EXPECT_EQ(refused.job, 0);
    EXPECT_FALSE(refused.vanished);
    EXPECT_NE(refused.refusal.find("not accepting jobs"), std::string::npos) << refused.refusal;
}

TEST(JobConnection, AJobThatGetsNoDocumentIsCancelled) {
    platform::cups::JobConnection jobs;
    const int job = jobs.Create("Letter300", "", {}).job;
    ASSERT_GT(job, 0);
    jobs.Cancel("Letter300", job);
    EXPECT_EQ(Cups().WaitForJob(job), kCancelled);
    EXPECT_TRUE(jobs.LeftToCancel().empty());
}

// The scheduler stops in the middle of the hand-over: the failure names the
// queue, the job cannot be cancelled then, and it is once the scheduler is
// back and the next job is made, which prints.
TEST(JobConnection, AJobCutOffBySchedulerIsCancelledAtTheNextContact) {
    platform::cups::JobConnection jobs;
    const int job = jobs.Create("Letter300", "", {}).job;
    ASSERT_GT(job, 0);
    bool stopped = false;
    try {
        jobs.Send("Letter300", job, Document(4 << 20), [&] {
            if (!stopped)
                Cups().Stop();
            stopped = true;
        });
        ADD_FAILURE() << "the hand-over went through a stopped scheduler";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Printer \"Letter300\" refused the job: ", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(jobs.LeftToCancel(), (std::vector<std::pair<std::string, int>>{{"Letter300", job}}));

    Cups().Start();
    const int next = jobs.Create("Letter300", "", {}).job;
    ASSERT_GT(next, 0);
    EXPECT_TRUE(jobs.LeftToCancel().empty());
    EXPECT_EQ(Cups().WaitForJob(job), kCancelled);
    jobs.Send("Letter300", next, Document(10), [] {});
    EXPECT_EQ(Cups().WaitForJob(next), kCompleted);
}

// The jobs the scheduler still means to print on `queue`.
int ActiveJobs(const char* queue) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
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
