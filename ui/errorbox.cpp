#include "ui/errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace ui {

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ShowErrorBox(QWidget* window, const QString& message) {
    // Qt names the application after its program file: "brelloc".
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    ErrorBoxText(message), QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace ui
