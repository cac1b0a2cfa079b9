#pragma once
// The error box every handler's failure ends in, and the wrapper that runs a
// handler so that no failure ever reaches Qt's event loop.
#include <QString>

class QWidget;

#include <exception>
#include <string>

namespace ui {

// The box's text: the message with a full stop added when its last
// character sorts after "." (a letter or a digit gets one; "." or ")" not).
QString ErrorBoxText(const QString& message);

// A modal box with the error icon, one OK button and the program file's name
// as caption, over window (may be null); returns when the user has
// dismissed it.
void ShowErrorBox(QWidget* window, const QString& message);

// Runs handler(); any failure it raises is shown in the error box and goes
// no further. The window stays as the handler left it.
template <class Handler> void RunGuarded(QWidget* window, Handler&& handler) noexcept {
    try {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowErrorBox(window, QString::fromStdString(e.what()));
        } catch (...) {
            ShowErrorBox(window, QStringLiteral("Unknown failure"));
        }
    } catch (...) {
        // Showing the box itself failed (out of memory): nothing more can be shown.
    }
}

} // namespace ui
