/*
 * Punctuates a failure's message where needed, then holds the caller in exec()'s nested event loop
 * until the box closes.
 */
#include "ui/errorbox.h"

#include "ui/errormessagebox.h"

namespace ui {

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ShowErrorBox(QWidget* window, const QString& message) {
    ErrorMessageBox box(ErrorBoxText(message), window);
    box.exec();
}

} // namespace ui
