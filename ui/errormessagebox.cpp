#include "ui/errormessagebox.h"

#include "ui/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

ErrorMessageBox::ErrorMessageBox(const QString& text, QWidget* window)
    // Qt names the application after its program file: "brelloc".
    : QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  window) {
    setWindowModality(Qt::ApplicationModal);
}

void ErrorMessageBox::showEvent(QShowEvent* event) {
    // The box has its final size only here, before it maps.
    QMessageBox::showEvent(event);
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (window && window->isVisible())
        return;
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(ui::CentredPosition(*this, *screen));
}
