// Start-up: from the exec to the main window's first paint flushed, against
// a bare window of 21 plain widgets, both on the same private CUPS with one
// printer, one after the other in every round.
#include "bench/support/windowstart.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::CompareWindowStarts(argc, argv, "start-up to first paint", "ms",
                               [](const bench::WindowStart& s) { return s.milliseconds; });
    return 0;
}
