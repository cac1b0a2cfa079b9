#pragma once
// The error box: the error icon, one OK button and the program file's name
// as caption. Over a shown window Qt centres it on the window; before the
// window has opened (a failure while it is made) it is centred on the
// screen where the window will open, not on the hidden window's corner.
#include <QMessageBox>

class ErrorMessageBox : public QMessageBox {
  public:
    ErrorMessageBox(const QString& text, QWidget* window);

  protected:
    void showEvent(QShowEvent* event) override;
};
