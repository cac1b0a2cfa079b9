/*
 * Asks for a sign-in on behalf of the printing system. Install hands the platform layer a
 * callback; each prompt then builds a new dialog on the stack, runs Ask and returns its result, so
 * no dialog or field is kept between prompts.
 */
#include "ui/passworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

TPasswordDialog::TPasswordDialog(const QString& prompt, const QString& user, QWidget* parent)
    : QDialog(parent), user_(new QLineEdit(user, this)), password_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(QStringLiteral("Password"));
    user_->setObjectName(QStringLiteral("user"));
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User name:"), user_);
    fields->addRow(QStringLiteral("Password:"), password_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* words = new QLabel(prompt, this);
    words->setWordWrap(true);
    layout->addWidget(words);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The name is usually right: the password is what is asked for.
    password_->setFocus();
}

std::optional<platform::SignIn> TPasswordDialog::Ask() {
    // Escape or closing the dialog rejects it just as Cancel does. Fields left empty and confirmed
    // with OK still count as a sign-in, with empty strings.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return platform::SignIn{user_->text().toStdString(), password_->text().toStdString()};
}

void TPasswordDialog::Install(QWidget* window) {
    // The callback outlives this call, so it holds a QPointer, which turns null once the window is
    // destroyed; a later prompt then opens without a parent.
    QPointer<QWidget> over(window);
    platform::SetPasswordPrompt([over](const std::string& prompt, const std::string& user) {
        TPasswordDialog dialog(QString::fromStdString(prompt), QString::fromStdString(user),
                               over.data());
        return dialog.Ask();
    });
}
