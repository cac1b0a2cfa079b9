// Print of the densest sheet (8 steps, "Oval/Circle", both marks, 600 dpi,
// US Letter), from the click on the real window to the job completed at a
// private CUPS, against one IPP Print-Job of the very bytes that job sent,
// over an open connection to the same scheduler, one after the other in
// every round.
#include "bench/support/printbench.h"
#include "bench/support/rounds.h"

#include <QElapsedTimer>

namespace {

double Milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunPrintBench(argc, argv, [](bench::PrintBench& run, int rounds) {
        run.ChooseDensest();
        run.WaitCompleted(run.ClickPrint()); // the first print makes what later ones reuse
        bench::Rounds print("click to job completed", "ms");
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            run.WaitCompleted(run.ClickPrint());
            const double program = Milliseconds(clock);
            const QByteArray document = run.Captured();
            clock.restart();
            run.WaitCompleted(run.PrintJob(document));
            print.Add(program, Milliseconds(clock));
        }
        print.Print();
    });
}
