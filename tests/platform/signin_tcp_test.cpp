// Jobs that need the user signed in, on a scheduler reached over TCP: no
// peer credentials tell who prints, so libcups asks for a password through
// the prompt the program installs. lp, with no terminal to ask on, is
// refused; libcups given the password prints; the program asks its prompt
// and prints as the user named there, or ends in a failure when the prompt
// is cancelled. The user is one the test adds to this machine (as root).
#include "core/error.h"
#include "platform/passwordprompt.h"
#include "schedulerrun.h"
#include "testuser.h"

#include <cups/cups.h>

#include <gtest/gtest.h>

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

// What the prompt answers next, and how often it was asked.
std::optional<platform::SignIn> gAnswer;
int gAsked = 0;

void InstallPrompt(PrivateCups& cups) {
    cups.SetDefault("Six");
    platform::SetPasswordPrompt([](const std::string&, const std::string&) {
        ++gAsked;
        return gAnswer;
    });
}

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Six", "a4margins600.ppd"}}, SignInOverTcp(), InstallPrompt));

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
        gAsked = 0;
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
TEST_F(SignInOverTcp, TheProgramEndsInAFailureWhenThePromptIsCancelled) {
    gAnswer.reset();
    platform::PrinterService& printer = StartRun();
    const int before = Cups().LastJob("Six");
    const std::string failure = PlatformError([&] {
        printer.BeginDoc();
        printer.Canvas().MoveTo(0, 0);
        printer.Canvas().LineTo(10, 0);
        printer.EndDoc();
    });
    EXPECT_GT(gAsked, 0);
    EXPECT_NE(failure, "");
    EXPECT_EQ(Cups().LastJob("Six"), before);
}

TEST_F(SignInOverTcp, TheProgramAsksItsPromptAndPrintsAsTheUserNamedThere) {
    gAnswer = platform::SignIn{user_->Name(), user_->Password()};
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Six"));
    const int job = PrintLine(printer, "Six");
    EXPECT_GT(gAsked, 0);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "job-originating-user-name"), user_->Name());
}

} // namespace
