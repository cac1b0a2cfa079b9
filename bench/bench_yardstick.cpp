// The program against the yardstick (bench/windows/yardstickwindow.cpp), each
// a process of its own started afresh in every round, one after the other,
// both on one private CUPS with one 600 dpi US Letter printer, the default.
// Four ratios from the same processes:
//   start-up                     exec to the window's first paint flushed
//   resident memory after start  at that paint
//   a later Print                click to the job accepted, the median of
//                                the prints after the first
//   the first Print of a run     the same, the process's first
// Both print the densest sheet. Every job is completed at the scheduler
// before the next click, so that each click finds it idle.
#include "bench/support/rounds.h"
#include "bench/support/windowprocess.h"
#include "tests/support/privatecups.h"

#include <QCoreApplication>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kQueue = "Tags600";
constexpr int kCompleted = IPP_JSTATE_COMPLETED;
// The prints after the first in every process.
constexpr int kLaterPrints = 5;
// A user's first click comes no sooner after the window shows: what the
// window still does then in the background is the start's, not the print's.
constexpr unsigned long kFirstClickAfterMilliseconds = 250;

// The ratios the program should stay within.
constexpr double kStartGoal = 1.05;
constexpr double kMemoryGoal = 1.05;
constexpr double kLaterPrintGoal = 1.1;
constexpr double kFirstPrintGoal = 1.5;

struct Run {
    bench::WindowProcess::Painted painted;
    double firstPrint = 0;
    double laterPrint = 0;
};

// The queue's newest job, once the scheduler has completed it; throws when
// it is no newer than `newest`, or ends otherwise.
int AwaitNewJob(const testing_support::PrivateCups& cups, int newest) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    int id = 0;
    for (int i = 0; i < count; ++i)
        id = std::max(id, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (id <= newest)
        throw std::runtime_error("a Print made no job");
    if (cups.WaitForJob(id) != kCompleted)
        throw std::runtime_error("job " + std::to_string(id) + " did not complete");
    return id;
}

Run RunWindow(const char* program, const testing_support::PrivateCups& cups, int& newestJob) {
    bench::WindowProcess window(program);
    Run run;
    run.painted = window.WaitPainted();
    QThread::msleep(kFirstClickAfterMilliseconds);
    run.firstPrint = window.Print();
    newestJob = AwaitNewJob(cups, newestJob);
    std::vector<double> later;
    for (int i = 0; i < kLaterPrints; ++i) {
        later.push_back(window.Print());
        newestJob = AwaitNewJob(cups, newestJob);
    }
    run.laterPrint = bench::Median(later);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        testing_support::PrivateCups cups;
        cups.AddPrinter(kQueue, "tags600.ppd");
        cups.SetDefault(kQueue);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        int newestJob = 0;
        // Once each first, so that neither pays for a cold disk cache; and
        // the yardstick's page must be the very bytes of the program's.
        RunWindow(BENCH_PROGRAM_WINDOW, cups, newestJob);
        const std::string programPage = cups.ReadCapture(kQueue);
        RunWindow(BENCH_YARDSTICK_WINDOW, cups, newestJob);
        if (cups.ReadCapture(kQueue) != programPage)
            throw std::runtime_error("the yardstick's page is not the program's");

        bench::Rounds startup("start-up to first paint", "ms", kStartGoal);
        bench::Rounds memory("resident memory after start", "MiB", kMemoryGoal);
        bench::Rounds later("later Print to accepted", "ms", kLaterPrintGoal);
        bench::Rounds first("first Print to accepted", "ms", kFirstPrintGoal);
        for (int round = 0; round < bench::RoundsAsked(argc, argv); ++round) {
            const Run program = RunWindow(BENCH_PROGRAM_WINDOW, cups, newestJob);
            const Run yardstick = RunWindow(BENCH_YARDSTICK_WINDOW, cups, newestJob);
            startup.Add(program.painted.milliseconds, yardstick.painted.milliseconds);
            memory.Add(program.painted.residentKiB / 1024, yardstick.painted.residentKiB / 1024);
            later.Add(program.laterPrint, yardstick.laterPrint);
            first.Add(program.firstPrint, yardstick.firstPrint);
        }
        for (const bench::Rounds* figures : {&startup, &memory, &later, &first})
            figures->Print();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
