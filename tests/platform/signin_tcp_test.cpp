// Jobs that need the user signed in, on a scheduler reached over TCP: no
// peer credentials tell who prints, so libcups asks for a password through
// the prompt the window installs, its password dialog. lp, with no
// terminal to ask on, is refused; libcups given the password prints; the
// program asks in its dialog and prints as the user named there, or ends
// in a failure when the dialog is cancelled. The user is one the test adds
// to this machine (as root).
#include "core/error.h"
#include "platform/passwordprompt.h"
#include "schedulerrun.h"
#include "testuser.h"
#include "ui/passworddialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <thread>

using namespace testing_support;

namespace {

SchedulerOptions SignInOverTcp() {
    SchedulerOptions options;
    options.tcp = true;
    options.clientOverTcp = true;
    options.jobsNeedSignIn = true;
    return options;
}

void InstallTheWindowsPrompt(PrivateCups& cups) {
    cups.SetDefault("Six");
    TPasswordDialog::Install(nullptr);
}

// Answers the password dialog whenever it shows while it lives, as a user
// would: the name and password typed over what the fields hold, then OK;
// or Cancel.
class DialogAnswer {
  public:
    explicit DialogAnswer(std::optional<platform::SignIn> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownDialog(); });
        timer_.start(10);
    }
    int Shown() const { return shown_; }
    const QString& UserOffered() const { return userOffered_; }

  private:
    void AnswerShownDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "PasswordDialog")
            return;
        ++shown_;
        auto* user = dialog->findChild<QLineEdit*>("user");
        auto* password = dialog->findChild<QLineEdit*>("password");
        userOffered_ = user->text();
        if (!answer_) {
            dialog->reject();
            return;
        }
        user->setText(QString::fromStdString(answer_->user));
        password->setText(QString::fromStdString(answer_->password));
        dialog->accept();
    }

    std::optional<platform::SignIn> answer_;
    QTimer timer_;
    int shown_ = 0;
    QString userOffered_;
};

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Six", "a4margins600.ppd"}}, SignInOverTcp(), InstallTheWindowsPrompt));

const char* GivePassword(const char*, http_t*, const char*, const char*, void* password) {
    return static_cast<const std::string*>(password)->c_str();
}

class SignInOverTcp : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (TestUser::CanMake())
            user_ = std::make_unique<TestUser>();
    }
    static void TearDownTestSuite() { user_.reset(); }
    void SetUp() override {
        if (!user_)
            GTEST_SKIP() << "adding a user to sign in as needs root";
    }

    static std::unique_ptr<TestUser> user_;
};
std::unique_ptr<TestUser> SignInOverTcp::user_;

TEST_F(SignInOverTcp, LpWithNoOneToAskIsRefused) {
    const CommandResult lp = LpPrints();
    EXPECT_NE(lp.exitCode, 0);
    EXPECT_NE(lp.output.find("Unauthorized"), std::string::npos) << lp.output;
}

// libcups keeps its user and callback a thread: a thread of its own signs
// in as the test's user.
TEST_F(SignInOverTcp, LibcupsGivenThePasswordPrintsAsTheUser) {
    const std::string file = TextLine();
    int job = 0;
    std::thread signedIn([&] {
        cupsSetUser(user_->Name().c_str());
        std::string password = user_->Password();
        cupsSetPasswordCB2(GivePassword, &password);
        job = cupsPrintFile("Six", file.c_str(), "line", 0, nullptr);
    });
    signedIn.join();
    ASSERT_GT(job, 0);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "job-originating-user-name"), user_->Name());
}

// Cancelled before any sign-in of the run: once signed in, the connection
// keeps the credentials.
TEST_F(SignInOverTcp, TheProgramEndsInAFailureWhenTheDialogIsCancelled) {
    DialogAnswer cancel(std::nullopt);
    platform::PrinterService& printer = StartRun();
    const int before = Cups().LastJob("Six");
    const std::string failure = PlatformError([&] {
        printer.BeginDoc();
        printer.Canvas().MoveTo(0, 0);
        printer.Canvas().LineTo(10, 0);
        printer.EndDoc();
    });
    EXPECT_GT(cancel.Shown(), 0);
    EXPECT_NE(failure, "");
    EXPECT_EQ(Cups().LastJob("Six"), before);
}

TEST_F(SignInOverTcp, TheProgramAsksInItsDialogAndPrintsAsTheUserNamedThere) {
    DialogAnswer signIn(platform::SignIn{user_->Name(), user_->Password()});
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Six"));
    const int job = PrintLine(printer, "Six");
    EXPECT_GT(signIn.Shown(), 0);
    // The dialog offers the name of whoever runs the program.
    const passwd* self = getpwuid(geteuid());
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(signIn.UserOffered().toStdString(), self->pw_name);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "job-originating-user-name"), user_->Name());
}

} // namespace
