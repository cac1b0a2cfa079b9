// The password prompt the window installs: the dialog asks with the
// printing system's words and the user's name filled in; OK answers with
// what the fields hold, Cancel with nothing. libcups asks on the printer
// service's worker: the dialog is made and shown on the application's
// thread all the same, while the worker waits for its answer.
#include "platform/passwordprompt.h"
#include "ui/passworddialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

struct Answer {
    const char* label;
    bool confirm;
    bool fromWorker; // asked from a thread of its own, as libcups asks
};

void PrintTo(const Answer& a, std::ostream* os) {
    *os << a.label;
}

// The installed prompt asked as libcups asks it: on this thread, or on one
// of its own while this one serves its events until the answer is there.
std::optional<platform::SignIn> Ask(bool fromWorker) {
    const std::string prompt = "Password for alice on localhost?";
    if (!fromWorker)
        return platform::InstalledPasswordPrompt()(prompt, "alice");
    std::optional<platform::SignIn> answer;
    QEventLoop served;
    std::thread worker([&] {
        answer = platform::InstalledPasswordPrompt()(prompt, "alice");
        QMetaObject::invokeMethod(&served, &QEventLoop::quit, Qt::QueuedConnection);
    });
    served.exec();
    worker.join();
    return answer;
}

class PasswordPrompt : public ::testing::TestWithParam<Answer> {
  protected:
    void TearDown() override { platform::SetPasswordPrompt(nullptr); }
};

TEST_P(PasswordPrompt, AsksInTheDialog) {
    TPasswordDialog::Install(nullptr);
    const bool confirm = GetParam().confirm;
    std::function<void()> answer = [confirm, &answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(0, answer); // not up yet
            return;
        }
        // Made here, where widgets live, and shown in this thread's loop.
        EXPECT_EQ(dialog->thread(), QThread::currentThread());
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
    };
    QTimer::singleShot(0, answer);
    const std::optional<platform::SignIn> signIn = Ask(GetParam().fromWorker);
    ASSERT_EQ(signIn.has_value(), confirm);
    if (signIn) {
        EXPECT_EQ(signIn->user, "bob");
        EXPECT_EQ(signIn->password, "s3cret");
    }
}

INSTANTIATE_TEST_SUITE_P(Dialog, PasswordPrompt,
                         ::testing::Values(Answer{"Confirmed", true, false},
                                           Answer{"Cancelled", false, false},
                                           Answer{"ConfirmedFromTheWorker", true, true},
                                           Answer{"CancelledFromTheWorker", false, true}),
                         [](const auto& param) { return std::string(param.param.label); });

} // namespace
