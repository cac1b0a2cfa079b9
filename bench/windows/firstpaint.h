#pragma once
// What the start-up benchmark's windows do once they are on the screen:
// when the window's first paint has been flushed, they write
// "painted <resident KiB>" on their output and end.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <cstdio>

namespace bench {

// The process's resident set now, in KiB, as the kernel counts it.
inline long ResidentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: it runs once this paint, its children's and the
            // flush to the screen are done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("painted %ld\n", ResidentKiB());
                    std::fflush(stdout);
                    QApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWidget& window_;
    bool seen_ = false;
};

} // namespace bench
