#include "bench/windows/windowdriver.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// The process's resident set now, in KiB, as the kernel counts it.
long ResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void Say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

WindowDriver::WindowDriver(QWidget& window, QAbstractButton& print, std::function<void()> ready)
    : QObject(&window), window_(window), print_(print), ready_(std::move(ready)) {
    window.installEventFilter(this);
}

bool WindowDriver::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Queued: it runs once this paint, its children's and the flush to
        // the screen are done.
        QMetaObject::invokeMethod(this, &WindowDriver::Painted, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            Say("box " + box->text().toUtf8());
            std::_Exit(1);
        }
    }
    return false;
}

void WindowDriver::Painted() {
    Say("painted " + QByteArray::number(ResidentKiB()));
    // Every box of the prints is seen from here on; the start's boxes keep
    // the paint from being reported, which the benchmark tells.
    qApp->installEventFilter(this);
    if (ready_)
        ready_();
    commands_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(commands_, &QSocketNotifier::activated, this, &WindowDriver::ReadCommands);
}

void WindowDriver::ReadCommands() {
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        QApplication::exit(0);
        return;
    }
    pending_.append(buffer, static_cast<qsizetype>(got));
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QByteArray command = pending_.left(end).trimmed();
        pending_.remove(0, end + 1);
        if (command == "print") {
            Print();
        } else {
            QApplication::exit(0);
            return;
        }
    }
}

void WindowDriver::Print() {
    const auto start = std::chrono::steady_clock::now();
    print_.click();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Say("printed " + QByteArray::number(took.count(), 'f', 3));
}

} // namespace bench
