// Resident memory once the main window is painted, against the bare window
// of 21 plain widgets, both on the same private CUPS with one printer.
#include "bench/support/windowstart.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::CompareWindowStarts(argc, argv, "resident memory after start", "MiB",
                               [](const bench::WindowStart& s) { return s.residentMiB; });
    return 0;
}
