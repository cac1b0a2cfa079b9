// The program's own start-up, as its main() or its launcher does it,
// reporting the window's first paint.
#include "bench/windows/firstpaint.h"
#include "ui/programentry.h"
#include "ui/startup.h"
#include "ui/taghangers1.h"

extern "C" BRELLOC_ENTRY_EXPORT int BrellocRun(int argc, char** argv, void (*fontsRead)()) {
    return ui::RunProgram(argc, argv, fontsRead, [](TForm1& window) {
        (new bench::FirstPaint(window))->setParent(&window);
    });
}

#ifndef BENCH_LAUNCHED
int main(int argc, char** argv) {
    return BrellocRun(argc, argv, nullptr);
}
#endif
