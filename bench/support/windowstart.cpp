/*
 * Times window programs from their launch to their report of a first paint, and sets the figures
 * of two of them side by side. CompareWindowStarts prepares the printer and the environment first,
 * because the child processes inherit them, then has StartWindow run both programs in each round.
 * The caller's `measure` picks the figure that goes into Rounds.
 */
#include "bench/support/windowstart.h"

#include "bench/support/rounds.h"
#include "tests/support/privatecups.h"

#include <QElapsedTimer>
#include <QProcess>

#include <stdexcept>

namespace bench {

WindowStart StartWindow(const std::string& program) {
    QProcess window;
    QElapsedTimer clock;
    clock.start();
    window.start(QString::fromStdString(program), {});
    QByteArray line;
    // The report may arrive in pieces, so reading goes on to the newline; a timeout or the
    // process's end also stops it.
    while (!line.endsWith('\n') && window.waitForReadyRead(30000))
        line += window.readAll();
    // Taken before the wait below, so that the process's shutdown is not counted.
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    window.waitForFinished(30000);
    if (!line.startsWith("painted "))
        throw std::runtime_error(
            program + " reported no paint: " + window.readAllStandardError().toStdString());
    // The number starts after the 8 characters of "painted ": "painted 51200" gives 50 MiB.
    return {elapsed, line.mid(8).trimmed().toDouble() / 1024.0};
}

void CompareWindowStarts(int argc, char** argv, const std::string& name, const std::string& unit,
                         const std::function<double(const WindowStart&)>& measure) {
    testing_support::PrivateCups cups;
    cups.AddPrinter("Tags600", "tags600.ppd");
    cups.SetDefault("Tags600");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Once each first, so that neither pays for a cold disk cache.
    StartWindow(BENCH_PROGRAM_WINDOW);
    StartWindow(BENCH_BARE_WINDOW);
    Rounds rounds(name, unit);
    for (int round = 0; round < RoundsAsked(argc, argv); ++round) {
        // A statement of its own fixes the order of the two starts; as arguments of one call they
        // could run in either order.
        const double program = measure(StartWindow(BENCH_PROGRAM_WINDOW));
        rounds.Add(program, measure(StartWindow(BENCH_BARE_WINDOW)));
    }
    rounds.Print();
}

} // namespace bench
