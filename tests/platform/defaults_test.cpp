// The default destination as the user's settings name it: an lpoptions
// instance with a paper of its own, and defaults that name no destination
// (LPDEST, an lpoptions Default that is gone). Each beside lp in the same
// set-up; the scheduler's own default is another queue all the while.
#include "schedulerrun.h"
#include "scopedenvironment.h"
#include "tests/support/pdfpaths.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Six's driver offers A4 and Letter; its queue prints Letter unless told.
void SixPrintsLetter(PrivateCups& cups) {
    cups.SetPrinterOption("Six", "PageSize=Letter");
    cups.SetDefault("Other");
}

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Other", "letter300.ppd"}, {"Six", "a4margins600.ppd"}},
                        SchedulerOptions(), SixPrintsLetter));

constexpr char kNoDefault[] = "There is no default printer currently selected";

class UserDefault : public ::testing::Test {
  protected:
    void TearDown() override { Cups().WriteUserFile("lpoptions", ""); }

    // The user's commands, as lpoptions itself writes them.
    static void Lpoptions(const QStringList& arguments) {
        const CommandResult result = Cups().Client("lpoptions", arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
};

TEST_F(UserDefault, InstanceWithItsOwnPaperIsMeasuredAndPrintedOnThatPaper) {
    Lpoptions({"-p", "Six/a4", "-o", "media=A4"});
    Lpoptions({"-d", "Six/a4"});
    // The instance's paper is not its queue's.
    const Measured a4 = MeasuredByCups("Six/a4");
    ASSERT_NE(a4.height, MeasuredByCups("Six").height);

    const CommandResult lp = LpPrints();
    ASSERT_EQ(lp.exitCode, 0) << lp.output;
    const int lpJob = Cups().LastJob("Six");
    EXPECT_EQ(Cups().WaitForJob(lpJob), kCompleted);
    EXPECT_EQ(Cups().JobText(lpJob, "media"), "A4");

    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), a4);
    const int job = PrintLine(printer, "Six");
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(Cups().JobText(job, "media"), "A4");
    const std::vector<PdfPage> pages = ReadPdfPaths(Cups().CaptureFile("Six"));
    ASSERT_EQ(pages.size(), 1u);
    // The driver's A4: 595 x 842 points.
    EXPECT_NEAR(pages[0].width, 595, 0.5);
    EXPECT_NEAR(pages[0].height, 842, 0.5);
}

// lp refuses with the reason; the program has no default printer, at the
// start and at a print, rather than printing on some other queue.
void ExpectNoDefaultLikeLp(const std::string& reason) {
    const CommandResult lp = LpPrints();
    EXPECT_NE(lp.exitCode, 0);
    EXPECT_NE(lp.output.find(reason), std::string::npos) << lp.output;

    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(PlatformError([] { Measure(); }), kNoDefault);
    EXPECT_EQ(PlatformError([&] { printer.BeginDoc(); }), kNoDefault);
}

TEST_F(UserDefault, LpdestNamingNoDestinationLeavesNoDefault) {
    ScopedEnvironment environment;
    environment.Set("LPDEST", "Nosuch");
    ExpectNoDefaultLikeLp("LPDEST");
}

TEST_F(UserDefault, LpoptionsDefaultThatIsGoneLeavesNoDefault) {
    Cups().WriteUserFile("lpoptions", "Default Gone\n");
    ExpectNoDefaultLikeLp("lpoptions");
}

} // namespace
