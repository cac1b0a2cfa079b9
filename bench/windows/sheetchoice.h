#pragma once
// Sets the program's window to a sheet as a user does: the width's up-down
// stepped with the arrow keys, the kind's radio button clicked, then
// Continue. The check boxes stay as they are.
#include "bench/windows/densestsheet.h"
#include "sheet/outlines.h"
#include "ui/radiogroup.h"
#include "ui/taghangers1.h"
#include "ui/updown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace bench {

inline void ChooseSheet(TForm1& window, int widthSteps, sheet::Kind kind) {
    while (window.WUpDown->Position() != widthSteps) {
        const Qt::Key key = window.WUpDown->Position() < widthSteps ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.WUpDown, &press);
        QCoreApplication::sendEvent(window.WUpDown, &release);
    }
    window.TypeRadioGroup->Buttons().at(static_cast<std::size_t>(kind))->click();
    window.ContinueButton->click();
}

} // namespace bench
