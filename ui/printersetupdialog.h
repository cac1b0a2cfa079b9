#pragma once
// The window's printer set-up dialog: one Qt print dialog for the whole run,
// shown over the printer service's settings. The service puts its selection
// on them before the dialog opens and reads back what the user confirmed.
#include "core/setupdialog.h"

#include <QObject>
#include <QPointer>

class QPrintDialog;
class QPrinter;
class QWidget;

class TPrinterSetupDialog : public QObject, public platform::SetupDialog {
    Q_OBJECT

  public:
    explicit TPrinterSetupDialog(QWidget* window);
    ~TPrinterSetupDialog() override;

    // Shows the dialog, modal; returns whether the user confirmed a choice.
    bool Execute();

    bool Run(platform::SetupDialogAdapter& adapter) override;

  private:
    // The one place the dialog is made, with all that it shows and hides.
    QPrintDialog* CreateDialog(QPrinter& printer);

    QWidget* window_;
    QPointer<QPrintDialog> dialog_;
    QPrinter* dialogPrinter_ = nullptr; // the settings dialog_ was made for
};
