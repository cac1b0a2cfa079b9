#pragma once
// Keys as the window system delivers them: each event to the control that
// has the focus when it arrives.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testing_support {

inline void SendKey(QEvent::Type type, Qt::Key key, bool autoRepeat) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// A key held down: its press, then the repeats the system sends while it is
// held (each a release and a press marked as repeated), then its release.
inline void HoldKey(Qt::Key key, int repeats) {
    SendKey(QEvent::KeyPress, key, false);
    for (int i = 0; i < repeats; ++i) {
        SendKey(QEvent::KeyRelease, key, true);
        SendKey(QEvent::KeyPress, key, true);
    }
    SendKey(QEvent::KeyRelease, key, false);
}

} // namespace testing_support
