// The job's bytes, as the private CUPS captured them, for the densest sheet
// (8 steps, "Oval/Circle", both marks, 600 dpi, US Letter) and the default
// one (32 steps, "Rectangle"), against the same canvas calls written as a
// minimal PDF by the benchmark itself.
#include "bench/support/minimalpdf.h"
#include "bench/support/printbench.h"
#include "bench/support/rounds.h"

namespace {

const platform::PdfPageSetup kLetter600{612, 792, 600, 150, 0, 4800, 6600};

void Measure(bench::PrintBench& run, bench::Rounds& rounds) {
    run.WaitCompleted(run.ClickPrint());
    const auto program = static_cast<double>(run.Captured().size());
    rounds.Add(program,
               static_cast<double>(bench::MinimalPdf(kLetter600, run.SheetCalls()).size()));
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunPrintBench(argc, argv, [](bench::PrintBench& run, int rounds) {
        bench::Rounds densest("job bytes, densest sheet", "bytes");
        bench::Rounds standard("job bytes, default sheet", "bytes");
        for (int round = 0; round < rounds; ++round) {
            run.ChooseDensest();
            Measure(run, densest);
            run.ChooseDefault();
            Measure(run, standard);
        }
        densest.Print();
        standard.Print();
    });
}
