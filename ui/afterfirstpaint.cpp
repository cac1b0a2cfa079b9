#include "ui/afterfirstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

AfterFirstPaint::AfterFirstPaint(QWidget& window, std::function<void()> work)
    : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // Once the event loop has nothing else to do: this paint, its
        // children's and the flush to the screen are done by then.
        QTimer::singleShot(0, this, [this] {
            work_();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
