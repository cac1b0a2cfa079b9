/*
 * Swallows auto-repeated presses and releases of Return, Enter and Space before the watched object
 * gets them; other events go on to QObject's filter, which lets them through.
 */
#include "ui/heldkeyfilter.h"

#include <QKeyEvent>

bool HeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (key->isAutoRepeat())
                return true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
