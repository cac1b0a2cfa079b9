#pragma once
// The dialog that asks for a user name and password when the printing
// system wants them: the printing system's words for what asks, the two
// fields (the name filled in), OK and Cancel. The window installs it as the
// printer layer's password prompt; Cancel makes the request fail, and the
// failure's box shows.
#include "platform/passwordprompt.h"

#include <QDialog>

#include <optional>

class QLineEdit;

class TPasswordDialog : public QDialog {
    Q_OBJECT

  public:
    TPasswordDialog(const QString& prompt, const QString& user, QWidget* parent);

    // Shows the dialog, modal; the sign-in confirmed, or nothing on Cancel.
    std::optional<platform::SignIn> Ask();

    // Makes the dialog, over `window`, every later password prompt.
    static void Install(QWidget* window);

  private:
    QLineEdit* user_;
    QLineEdit* password_;
};
