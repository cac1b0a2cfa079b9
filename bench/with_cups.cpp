// Runs one command against a private CUPS with the benchmarks' one printer
// (the default), as the window benchmarks have it, so that a start-up can
// be profiled as it is measured:
//   build/bench/bench_with_cups valgrind --tool=callgrind build/bench/bench_program_window
// Its exit status is the command's; the scheduler goes when it ends.
#include "tests/support/privatecups.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList command = app.arguments().mid(1);
    if (command.isEmpty()) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    testing_support::PrivateCups cups;
    cups.AddPrinter("Tags600", "tags600.ppd");
    cups.SetDefault("Tags600");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString program = command.takeFirst();
    return QProcess::execute(program, command);
}
