// A job's three steps through libcups, against the private CUPS: a job
// goes with its document and completes; a refusing queue's reason reaches
// the failure; a job whose document is cut off by the scheduler's stop
// leaves no job behind; and the same through the printer service.
#include "core/error.h"
#include "platform/cups/connection.h"
#include "platform/cups/cupsjob.h"
#include "platform/cups/destination.h"
#include "testprinters.h"

#include <QDir>
#include <QTimer>

#include <functional>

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

// A job of `document` on `queue`, each step in turn, over a connection of
// its own; returns its id.
int PrintDocument(const char* queue, const QByteArray& document,
                  const std::function<void()>& whileSending) {
    platform::cups::Connection connection;
    const auto destination = platform::cups::Destination::Named(connection.Http(), queue);
    EXPECT_NE(destination, nullptr) << queue;
    if (!destination)
        return 0;
    platform::cups::CupsJob job(connection, *destination);
    try {
        const int id = job.Create({{"copies", "1"}});
        EXPECT_EQ(job.Id(), id);
        job.SendDocument(document, whileSending);
        job.Finish();
    } catch (const platform::Error&) {
        job.Cancel();
        throw;
    }
    return job.Id();
}

TEST(CupsJob, GetsItsDocumentAndCompletes) {
    EXPECT_EQ(ActiveJobs("Letter300"), 0);
    Cups().ClearCapture("Letter300");
    const QByteArray document = Document(100000);
    int between = 0;
    const int job = PrintDocument("Letter300", document, [&] { ++between; });
    ASSERT_GT(job, 0);
    // Between each of its four pieces and after the last.
    EXPECT_EQ(between, 5);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(QByteArray::fromStdString(Cups().ReadCapture("Letter300")), document);
}

// A refusing queue refuses the job as it is made, with its reason, and no
// job is left.
TEST(CupsJob, RefusingQueueGivesItsReason) {
    Cups().RejectJobs("Refuser");
    try {
        PrintDocument("Refuser", Document(10), [] {});
        ADD_FAILURE() << "a refusing queue took the job";
    } catch (const platform::Error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Printer \"Refuser\" refused the job: ", 0), 0u) << message;
        EXPECT_NE(message.find("not accepting jobs"), std::string::npos) << message;
    }
    EXPECT_EQ(ActiveJobs("Refuser"), 0);
}

// The scheduler stops in the middle of the document: the failure names the
// queue; the job made could not be cancelled then, and is once the
// scheduler is back, so that none is left to print; the next job prints.
TEST(CupsJob, CutOffBySchedulerIsCancelledOnceItIsBack) {
    platform::cups::Connection connection;
    const auto destination = platform::cups::Destination::Named(connection.Http(), "Letter300");
    ASSERT_NE(destination, nullptr);
    platform::cups::CupsJob job(connection, *destination);
    bool stopped = false;
    try {
        job.Create({});
        job.SendDocument(Document(4 << 20), [&] {
            if (!stopped)
                Cups().Stop();
            stopped = true;
        });
        job.Finish();
        ADD_FAILURE() << "the document went through a stopped scheduler";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Printer \"Letter300\" refused the job: ", 0), 0u)
            << e.what();
    }
    EXPECT_FALSE(job.Cancel());

    Cups().Start();
    EXPECT_TRUE(job.Cancel());
    EXPECT_EQ(ActiveJobs("Letter300"), 0);
    const int next = PrintDocument("Letter300", Document(10), [] {});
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
