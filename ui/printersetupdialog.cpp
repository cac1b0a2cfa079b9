#include "ui/printersetupdialog.h"

#include "platform/printer.h"

#include <QWidget>

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* window) : QObject(window), window_(window) {}

bool TPrinterSetupDialog::Execute() {
    return platform::Printer().ExecuteSetupDialog(window_);
}
