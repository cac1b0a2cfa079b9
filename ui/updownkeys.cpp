/*
 * Passes Up and Down from the edit straight to the up-down, which therefore needs no focus to
 * step.
 */
#include "ui/updownkeys.h"

#include "ui/updown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

UpDownKeys::UpDownKeys(QLineEdit* edit, TUpDown* upDown) : QObject(edit), upDown_(upDown) {
    edit->installEventFilter(this);
}

bool UpDownKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            QCoreApplication::sendEvent(upDown_, event);
            // Stops the key here, so the edit does not handle it too.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
