#include "ui/printersetupdialog.h"

#include "core/printer.h"
#include "platform/qt/setupdialogadapter.h"
#include "ui/layoutcontrols.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QWidget>

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* window) : QObject(window), window_(window) {}

TPrinterSetupDialog::~TPrinterSetupDialog() {
    delete dialog_.data();
}

bool TPrinterSetupDialog::Execute() {
    return platform::Printer().ExecuteSetupDialog(*this);
}

QPrintDialog* TPrinterSetupDialog::CreateDialog(QPrinter& printer) {
    auto* dialog = new QPrintDialog(&printer, window_);
    // A PDF printer is one of the system's printers; no file output here.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    HideLayoutControls(*dialog);
    // It sets up the printer and prints nothing, so it does not say "Print".
    // Qt's catalogues have no "Printer Setup" (it stays as it is); "OK" is
    // the word of Qt's own buttons, in the user's language.
    dialog->setWindowTitle(QStringLiteral("Printer Setup"));
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    return dialog;
}

bool TPrinterSetupDialog::Run(platform::SetupDialogAdapter& adapter) {
    // A Qt print dialog edits the one printer it was made for; another
    // service brings other settings and gets a dialog of its own.
    if (!dialog_ || dialogPrinter_ != &adapter.Printer()) {
        delete dialog_.data();
        dialogPrinter_ = &adapter.Printer();
        dialog_ = CreateDialog(*dialogPrinter_);
    }
    dialog_->exec();
    return adapter.ReadBack(*dialog_);
}
