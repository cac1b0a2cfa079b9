// The program's own start-up, as its main() or its launcher does it, driven
// by the benchmark: the densest sheet is chosen once the window has
// painted, and Print is the window's own.
#include "bench/windows/sheetchoice.h"
#include "bench/windows/windowdriver.h"
#include "ui/programentry.h"
#include "ui/startup.h"

extern "C" BRELLOC_ENTRY_EXPORT int BrellocRun(int argc, char** argv, void (*fontsRead)()) {
    return ui::RunProgram(argc, argv, fontsRead, [](TForm1& window) {
        new bench::WindowDriver(window, *window.PrintButton, [&window] {
            bench::ChooseSheet(window, bench::kDensestWidthSteps, bench::kDensestKind);
        });
    });
}

#ifndef BENCH_LAUNCHED
int main(int argc, char** argv) {
    return BrellocRun(argc, argv, nullptr);
}
#endif
