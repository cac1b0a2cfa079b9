// The default destination as the user's settings name it: an lpoptions
// instance with a paper of its own, and defaults that name no destination
// (LPDEST, an lpoptions Default that is gone). Each beside lp in the same
// set-up; the scheduler's own default is another queue all the while.
#include "schedulerrun.h"
#include "tests/support/scopedenvironment.h"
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
};

// The user's default instance Six/a4 with media=A4, in ~/.cups/lpoptions as
// a user's commands write it, or written by hand on two lines.
struct InstanceCase {
    std::string label;
    std::vector<QStringList> commands; // lpoptions runs, in order
    std::string file;                  // else the file's text
    std::string paper;                 // what lp prints on
};
// Names the case in test listings.
void PrintTo(const InstanceCase& c, std::ostream* os) {
    *os << c.label;
}

class DefaultInstance : public UserDefault, public ::testing::WithParamInterface<InstanceCase> {};

// The sheets of the driver's papers, in points.
struct Sheet {
    double width;
    double height;
};
Sheet DriverSheet(const std::string& media) {
    return media == "A4" ? Sheet{595, 842} : Sheet{612, 792};
}

// The paper a job prints on: the one it asks for, else the queue's own.
std::string PaperOf(int job) {
    const std::string media = Cups().JobText(job, "media");
    return media.empty() ? "Letter" : media;
}

TEST_P(DefaultInstance, IsMeasuredAndPrintedOnThePaperLpPrintsOn) {
    for (const QStringList& command : GetParam().commands) {
        const CommandResult result = Cups().Client("lpoptions", command);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    if (!GetParam().file.empty())
        Cups().WriteUserFile("lpoptions", GetParam().file);

    const CommandResult lp = LpPrints();
    ASSERT_EQ(lp.exitCode, 0) << lp.output;
    const int lpJob = Cups().LastJob("Six");
    EXPECT_EQ(Cups().WaitForJob(lpJob), kCompleted);
    const std::string paper = GetParam().paper;
    ASSERT_EQ(PaperOf(lpJob), paper);

    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Six/a4"));
    const int job = PrintLine(printer, "Six");
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(PaperOf(job), paper);
    const std::vector<PdfPage> pages = ReadPdfPaths(Cups().CaptureFile("Six"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, DriverSheet(paper).width, 0.5);
    EXPECT_NEAR(pages[0].height, DriverSheet(paper).height, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Lpoptions, DefaultInstance,
    ::testing::Values(
        // "Default Six/a4 media=A4".
        InstanceCase{
            "WrittenByLpoptions", {{"-p", "Six/a4", "-o", "media=A4"}, {"-d", "Six/a4"}}, "", "A4"},
        // libcups 2.4 takes the instance's options from the first of its
        // lines when it looks the default up, here none: lp prints on the
        // queue's own paper.
        InstanceCase{"TwoLines", {}, "Default Six/a4\nDest Six/a4 media=A4\n", "Letter"}),
    [](const auto& param) { return param.param.label; });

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
