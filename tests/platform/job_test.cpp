// One-page jobs through the real service into the private CUPS, read back
// from the captured files.
#include "core/error.h"
#include "setupdialog.h"
#include "testprinters.h"
#include "tests/support/pdfpaths.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({kTestQueues[0], kTestQueues[1], {"Refuser", "letter300.ppd"}}));

constexpr double kDotsTolerance = 0.01;
constexpr int kCompleted = 9; // IPP job-state "completed"

// Every page of the queue's last job.
std::vector<PdfPage> CapturedPages(const std::string& queue) {
    return ReadPdfPaths(Cups().CaptureFile(queue));
}

// Prints one line from the area's corner along its top edge and one down
// its left edge, then waits for the scheduler to finish the job.
std::vector<PdfPage> PrintCorner(platform::QtPrinter& printer, const std::string& queue) {
    Cups().ClearCapture(queue);
    printer.BeginDoc();
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(printer.PageWidth(), 0);
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(0, printer.PageHeight());
    printer.EndDoc();
    EXPECT_EQ(Cups().WaitForJob(printer.LastJobId()), kCompleted);
    return CapturedPages(queue);
}

// Qt writes colour components as floats: equal to a float's precision.
void ExpectStrokeColour(const PdfPath& path, const std::array<double, 3>& rgb) {
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(path.strokeRgb[k], rgb[k], 1e-7 * rgb[k]) << "component " << k;
}

struct JobCase {
    std::string label;
    std::string queue;
    std::string paper; // picked in the set-up dialog ("" keeps the printer's own)
    bool landscape;
    std::string media; // the paper the job asks of the queue
    double sheetWidth; // points, as the page is seen
    double sheetHeight;
    int dpi;
    double originX; // the printable area's corner, in dots from the sheet's
    double originY;
    int width; // the printable area in dots
    int height;
};
// Names the case in test listings.
void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.label;
}

class OneJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(OneJob, HasOnePageOfThePaperWithPathsInPrinterDots) {
    const JobCase& c = GetParam();
    Cups().SetDefault(c.queue);
    platform::QtPrinter& printer = FreshPrinter();
    if (c.landscape || !c.paper.empty()) {
        SetupChoice choice;
        choice.paper = c.paper;
        choice.landscape = c.landscape;
        ASSERT_TRUE(RunSetupDialog(printer, choice));
    }
    printer.SetPenColor(0x3366cc);
    printer.SetPenWidth(2);
    ASSERT_EQ(printer.PageWidth(), c.width);
    ASSERT_EQ(printer.PageHeight(), c.height);

    const std::vector<PdfPage> pages = PrintCorner(printer, c.queue);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    EXPECT_EQ(Cups().JobText(printer.LastJobId(), "media"), c.media);
    // Landscape is asked for as such, and a portrait job asks nothing.
    EXPECT_EQ(Cups().JobBoolean(printer.LastJobId(), "landscape"), c.landscape ? 1 : -1);
    EXPECT_NEAR(page.width, c.sheetWidth, 0.01);
    EXPECT_NEAR(page.height, c.sheetHeight, 0.01);

    // Printer dots from the printable area's corner.
    auto dots = [&](const PdfPath& path) {
        return InDots(path, page.height, c.dpi / 72.0, c.originX, c.originY);
    };
    auto expectAt = [](const PdfSegment& s, PdfSegment::Op op, double x, double y) {
        EXPECT_EQ(s.op, op);
        EXPECT_NEAR(s.End().x, x, kDotsTolerance);
        EXPECT_NEAR(s.End().y, y, kDotsTolerance);
    };
    // The device keeps only the printable area, and nothing else clips.
    ASSERT_EQ(page.clips.size(), 1u);
    const PdfPath clip = dots(page.clips[0]);
    EXPECT_FALSE(clip.stroked || clip.filled);
    ASSERT_EQ(clip.segments.size(), 6u);
    const double w = c.width, h = c.height;
    expectAt(clip.segments[0], PdfSegment::Move, 0, 0);
    expectAt(clip.segments[1], PdfSegment::Line, w, 0);
    expectAt(clip.segments[2], PdfSegment::Line, w, h);
    expectAt(clip.segments[3], PdfSegment::Line, 0, h);
    expectAt(clip.segments[4], PdfSegment::Line, 0, 0);
    expectAt(clip.segments[5], PdfSegment::Close, 0, 0);

    ASSERT_EQ(page.paths.size(), 2u);
    const double ends[2][2] = {{w, 0}, {0, h}};
    for (std::size_t i = 0; i < 2; ++i) {
        const PdfPath stroke = dots(page.paths[i]);
        EXPECT_TRUE(stroke.stroked);
        EXPECT_FALSE(stroke.filled);
        ASSERT_EQ(stroke.segments.size(), 2u);
        expectAt(stroke.segments[0], PdfSegment::Move, 0, 0);
        expectAt(stroke.segments[1], PdfSegment::Line, ends[i][0], ends[i][1]);
        EXPECT_NEAR(stroke.lineWidth, 2.0, kDotsTolerance);
        ExpectStrokeColour(stroke, {0.2, 0.4, 0.8});
    }
}

INSTANTIATE_TEST_SUITE_P(
    TestPrinters, OneJob,
    ::testing::Values(JobCase{"Letter300", "Letter300", "", false, "Letter", 612, 792, 300, 75, 75,
                              2400, 3150},
                      JobCase{"A4Margins600", "A4Margins600", "", false, "A4", 595, 842, 600, 84,
                              168, 4622, 6513},
                      // Turned as the driver turns it (the sheet's left edge on top): the
                      // sheet's bottom margin is the page's left one.
                      JobCase{"A4Margins600Landscape", "A4Margins600", "", true, "A4", 842, 595,
                              600, 336, 84, 6513, 4622},
                      // The other paper the printer offers, with its own margins.
                      JobCase{"A4Margins600Letter", "A4Margins600", "US Letter", false, "Letter",
                              612, 792, 600, 168, 252, 4680, 6264}),
    [](const auto& param) { return param.param.label; });

// The window's events are handled while the page is handed over, with the
// job still open: a second job is refused there, and the first completes.
TEST(JobInProgress, HandlesEventsAndRefusesASecondJob) {
    Cups().SetDefault("Letter300");
    platform::QtPrinter& printer = FreshPrinter();
    bool handled = false;
    printer.BeginDoc();
    QTimer::singleShot(0, [&] {
        handled = true;
        EXPECT_TRUE(printer.Printing());
        try {
            printer.BeginDoc();
            ADD_FAILURE() << "a second job began";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "Printing in progress");
        }
    });
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(10, 10);
    printer.EndDoc();
    EXPECT_TRUE(handled);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(Cups().WaitForJob(printer.LastJobId()), kCompleted);
    EXPECT_EQ(CapturedPages("Letter300").size(), 1u);
}

// A queue that refuses jobs: the job is reported lost, with the printer's
// name and the scheduler's reason, and the service takes the next job.
TEST(RefusedJob, IsReportedWithPrinterAndReason) {
    Cups().RejectJobs("Refuser");
    Cups().SetDefault("Refuser");
    platform::QtPrinter& printer = FreshPrinter();
    printer.BeginDoc();
    try {
        printer.EndDoc();
        FAIL() << "a refused job looked printed";
    } catch (const platform::Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"Refuser\""), std::string::npos) << message;
        EXPECT_NE(message.find("not accepting jobs"), std::string::npos) << message;
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_NO_THROW(printer.BeginDoc());
    EXPECT_THROW(printer.EndDoc(), platform::Error);
}

// What the user confirms reaches the job: the copies and another printer,
// with the pen colour chosen before and kept across the change.
TEST(ConfirmedChoices, ReachTheJob) {
    Cups().SetDefault("Letter300");
    platform::QtPrinter& printer = FreshPrinter();
    printer.SetPenColor(0xff0000);
    printer.SetPenWidth(2);
    SetupChoice choice;
    choice.printer = "A4Margins600";
    choice.copies = 3;
    ASSERT_TRUE(RunSetupDialog(printer, choice));
    EXPECT_EQ(printer.Copies(), 3);

    const std::vector<PdfPage> pages = PrintCorner(printer, "A4Margins600");
    EXPECT_EQ(Cups().JobInteger(printer.LastJobId(), "copies"), 3);
    // Qt's dialog keeps the paper shown (US Letter) for the new printer,
    // which has it too.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 0.01);
    ASSERT_FALSE(pages[0].paths.empty());
    ExpectStrokeColour(pages[0].paths.back(), {1, 0, 0});
}

} // namespace
