// The password prompt the window installs: the dialog asks with the
// printing system's words and the user's name filled in; OK answers with
// what the fields hold, Cancel with nothing.
#include "platform/passwordprompt.h"
#include "ui/passworddialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Answer {
    const char* label;
    bool confirm;
};

void PrintTo(const Answer& a, std::ostream* os) {
    *os << a.label;
}

class PasswordPrompt : public ::testing::TestWithParam<Answer> {
  protected:
    void TearDown() override { platform::SetPasswordPrompt(nullptr); }
};

TEST_P(PasswordPrompt, AsksInTheDialog) {
    TPasswordDialog::Install(nullptr);
    const bool confirm = GetParam().confirm;
    QTimer::singleShot(0, [confirm] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "PasswordDialog");
        bool prompted = false;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            prompted = prompted || label->text() == "Password for alice on localhost?";
        EXPECT_TRUE(prompted);
        auto* user = dialog->findChild<QLineEdit*>("user");
        auto* password = dialog->findChild<QLineEdit*>("password");
        EXPECT_EQ(user->text(), "alice");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        user->setText("bob");
        password->setText("s3cret");
        confirm ? dialog->accept() : dialog->reject();
    });
    const std::optional<platform::SignIn> answer =
        platform::InstalledPasswordPrompt()("Password for alice on localhost?", "alice");
    ASSERT_EQ(answer.has_value(), confirm);
    if (answer) {
        EXPECT_EQ(answer->user, "bob");
        EXPECT_EQ(answer->password, "s3cret");
    }
}

INSTANTIATE_TEST_SUITE_P(Dialog, PasswordPrompt,
                         ::testing::Values(Answer{"Confirmed", true}, Answer{"Cancelled", false}),
                         [](const auto& param) { return std::string(param.param.label); });

} // namespace
