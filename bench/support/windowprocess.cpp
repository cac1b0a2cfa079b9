/*
 * Runs a window as a child process and exchanges text lines with it, one awaited answer at a time.
 */
#include "bench/support/windowprocess.h"

#include <stdexcept>

namespace bench {

namespace {

// How long a window may take to answer before the run gives up on it.
constexpr int kAnswerMilliseconds = 30000;

} // namespace

WindowProcess::WindowProcess(const std::string& program) : program_(program) {
    // Started first, so that creating the process counts as start-up.
    clock_.start();
    process_.start(QString::fromStdString(program), {});
}

WindowProcess::~WindowProcess() {
    process_.write("quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kAnswerMilliseconds))
        process_.kill();
}

QByteArray WindowProcess::Expect(const char* word) {
    // A line may already be buffered, so waiting comes second; a partial line waits again.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(kAnswerMilliseconds))
            throw std::runtime_error(
                program_ + " did not answer: " + process_.readAllStandardError().toStdString());
    const QByteArray line = process_.readLine().trimmed();
    const QByteArray expected = QByteArray(word) + ' ';
    if (!line.startsWith(expected))
        throw std::runtime_error(program_ + " said: " + line.toStdString());
    return line.mid(expected.size());
}

WindowProcess::Painted WindowProcess::WaitPainted() {
    // Must be the first answer read, before any Print; the clock is read once it arrives.
    const QByteArray resident = Expect("painted");
    return {static_cast<double>(clock_.nsecsElapsed()) / 1e6, resident.toDouble()};
}

double WindowProcess::Print() {
    process_.write("print\n");
    // The window's own figure, so the pipe's delay is not in it.
    return Expect("printed").toDouble();
}

} // namespace bench
