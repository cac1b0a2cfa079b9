// One-page jobs through the real service into the private CUPS, read back
// from the captured files.
#include "capturedpdf.h"
#include "platform/error.h"
#include "setupdialog.h"
#include "testprinters.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({kTestQueues[0], kTestQueues[1], {"Refuser", "letter300.ppd"}}));

constexpr double kDotsTolerance = 0.01;
constexpr int kCompleted = 9; // IPP job-state "completed"

// Prints one line from the area's corner along its top edge and one down
// its left edge, then waits for the scheduler to finish the job.
CapturedPdf PrintCorner(platform::QtPrinter& printer, const std::string& queue) {
    Cups().ClearCapture(queue);
    printer.BeginDoc();
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(printer.PageWidth(), 0);
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(0, printer.PageHeight());
    printer.EndDoc();
    EXPECT_EQ(Cups().WaitForJob(printer.LastJobId()), kCompleted);
    return ReadCapturedPdf(Cups().ReadCapture(queue));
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
void PrintTo(const JobCase& c, std::ostream* os) { *os << c.label; }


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

    const CapturedPdf pdf = PrintCorner(printer, c.queue);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(Cups().JobText(printer.LastJobId(), "media"), c.media);
    EXPECT_NEAR(pdf.mediaWidth, c.sheetWidth, 0.01);
    EXPECT_NEAR(pdf.mediaHeight, c.sheetHeight, 0.01);

    // Points from the sheet's top-left corner to printer dots from the
    // printable area's.
    const double scale = c.dpi / 72.0;
    auto dots = [&](const QPointF& p) {
        return QPointF(p.x() * scale - c.originX, p.y() * scale - c.originY);
    };
    std::vector<const CapturedPath*> strokes;
    for (const CapturedPath& path : pdf.paths) {
        if (path.clip) {
            // The device keeps only the printable area.
            ASSERT_EQ(path.points.size(), 5u);
            EXPECT_NEAR(dots(path.points[0]).x(), 0, kDotsTolerance);
            EXPECT_NEAR(dots(path.points[0]).y(), 0, kDotsTolerance);
            EXPECT_NEAR(dots(path.points[2]).x(), c.width, kDotsTolerance);
            EXPECT_NEAR(dots(path.points[2]).y(), c.height, kDotsTolerance);
        } else {
            strokes.push_back(&path);
        }
    }
    ASSERT_EQ(strokes.size(), 2u);
    const QPointF ends[2][2] = {{{0, 0}, {double(c.width), 0}}, {{0, 0}, {0, double(c.height)}}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(strokes[i]->points.size(), 2u);
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(dots(strokes[i]->points[j]).x(), ends[i][j].x(), kDotsTolerance);
            EXPECT_NEAR(dots(strokes[i]->points[j]).y(), ends[i][j].y(), kDotsTolerance);
        }
        EXPECT_NEAR(strokes[i]->lineWidth * scale, 2.0, kDotsTolerance);
        EXPECT_EQ(strokes[i]->color, "0.2 0.4 0.8");
    }
}

INSTANTIATE_TEST_SUITE_P(
    TestPrinters, OneJob,
    ::testing::Values(JobCase{"Letter300", "Letter300", "", false, "Letter", 612, 792, 300, 75, 75,
                              2400, 3150},
                      JobCase{"A4Margins600", "A4Margins600", "", false, "A4", 595, 842, 600, 84,
                              168, 4622, 6512},
                      // Turned as the driver turns it (the sheet's left edge on top): the
                      // sheet's bottom margin is the page's left one.
                      JobCase{"A4Margins600Landscape", "A4Margins600", "", true, "A4", 842, 595,
                              600, 336, 84, 6512, 4622},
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
    EXPECT_EQ(ReadCapturedPdf(Cups().ReadCapture("Letter300")).pages, 1);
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

    const CapturedPdf pdf = PrintCorner(printer, "A4Margins600");
    EXPECT_EQ(Cups().JobInteger(printer.LastJobId(), "copies"), 3);
    // Qt's dialog keeps the paper shown (US Letter) for the new printer,
    // which has it too.
    EXPECT_NEAR(pdf.mediaWidth, 612, 0.01);
    ASSERT_FALSE(pdf.paths.empty());
    EXPECT_EQ(pdf.paths.back().color, "1 0 0");
}

} // namespace
