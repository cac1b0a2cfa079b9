#pragma once
// The system's printer set-up dialog, run through the printer service.
#include <QObject>

class QWidget;

class TPrinterSetupDialog : public QObject {
    Q_OBJECT

  public:
    explicit TPrinterSetupDialog(QWidget* window);
    // Shows the dialog, modal; returns whether the user confirmed a choice.
    bool Execute();

  private:
    QWidget* window_;
};
