// Jobs that need the user signed in, on a scheduler reached over its
// socket: the socket's peer credentials tell who prints, so lp prints
// without asking anyone, and so does the program.
#include "platform/passwordprompt.h"
#include "schedulerrun.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <optional>

using namespace testing_support;

namespace {

SchedulerOptions JobsNeedSignIn() {
    SchedulerOptions options;
    options.jobsNeedSignIn = true;
    return options;
}

// How often a password was asked for.
int gAsked = 0;

void CountPrompts(PrivateCups& cups) {
    cups.SetDefault("Six");
    platform::SetPasswordPrompt([](const std::string&, const std::string&) {
        ++gAsked;
        return std::optional<platform::SignIn>();
    });
}

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Six", "a4margins600.ppd"}}, JobsNeedSignIn(), CountPrompts));

std::string ThisUser() {
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : "";
}

TEST(SignInOverSocket, LpPrintsAsThisUser) {
    const CommandResult lp = LpPrints();
    ASSERT_EQ(lp.exitCode, 0) << lp.output;
    const int job = Cups().LastJob("Six");
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "job-originating-user-name"), ThisUser());
}

TEST(SignInOverSocket, TheProgramPrintsAsThisUser) {
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Six"));
    const int job = PrintLine(printer, "Six");
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "job-originating-user-name"), ThisUser());
    EXPECT_EQ(gAsked, 0);
}

} // namespace
