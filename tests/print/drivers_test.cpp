// Drivers that state their imageable area to the fraction of a point, that
// leave it out or state it empty, and a queue with no driver at all, each
// printed through the real window on a private CUPS scheduler, the job
// captured and read back with the log.
#include "tests/print/printwindow.h"
#include "tests/print/testdrivers.h"
#include "tests/support/pagecheck.h"

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using print_tests::DriverPaper;
using print_tests::DriverText;
using print_tests::PrintWindow;
using print_tests::TestPrinter;
using testing_support::PdfPage;
using testing_support::PdfPath;
using testing_support::PdfSegment;

constexpr double kDotsTolerance = 0.01;
constexpr int kStartWidthSteps = 32;
constexpr int kStartOpeningSteps = 20;

// A Letter driver with the imageable area `area` at `dpi`, and what the
// printable area comes to in its dots.
struct AreaCase {
    const char* label;
    int dpi;
    const char* area; // left bottom right top, in points
    int width;        // (right - left) x dpi / 72 + 1/2, cut, in floats as CUPS's raster counts
    int height;       // (top - bottom) x dpi / 72 + 1/2, alike
    double left;      // the area's corner from the sheet's, in points
    double topMargin; // 792 - top
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.label;
}

// Lines 3 and 4 of the log, and the page's one clip: the printable area,
// from its corner.
void ExpectArea(PrintWindow& run, const TestPrinter& printer, int width, int height) {
    const QList<QByteArray> lines = run.LogBytes().split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[2].toStdString(), "Printable area is X =" + std::to_string(width) +
                                          " Y =" + std::to_string(height) + "\r");
    EXPECT_EQ(lines[3].toStdString(), "dpi =" + std::to_string(printer.dpi) + "\r");

    const PdfPage page = run.CapturedPage(printer, run.LastJobId());
    EXPECT_NEAR(page.width, 612, kDotsTolerance);
    EXPECT_NEAR(page.height, 792, kDotsTolerance);
    ASSERT_EQ(page.clips.size(), 1u);
    const PdfPath& clip = page.clips[0];
    ASSERT_EQ(clip.segments.size(), 6u);
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(clip.segments[i].End().x, corners[i][0] * width, kDotsTolerance) << i;
        EXPECT_NEAR(clip.segments[i].End().y, corners[i][1] * height, kDotsTolerance) << i;
    }
    EXPECT_TRUE(testing_support::PageDrawsCalls(
        page, print_tests::SheetCalls(
                  sheet::Kind::Rectangle,
                  measure::PrintDims(kStartWidthSteps, kStartOpeningSteps, printer.dpi), width,
                  height, true, true)));
}

class FractionalArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(FractionalArea, PrintsOnTheNearestDotsFromTheAreasExactCorner) {
    const AreaCase& c = GetParam();
    PrintWindow run({print_tests::kTags600});
    print_tests::AddDriver(run.cups(), c.label, DriverText(c.dpi, {{"Letter", "612 792", c.area}}));
    // The corner where libcups's single-precision figures put it.
    const TestPrinter printer{c.label, "", c.dpi, double(float(c.left)) * c.dpi / 72,
                              double(792 - float(792 - c.topMargin)) * c.dpi / 72};
    run.ChangePrinter(printer);
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    ExpectArea(run, printer, c.width, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, FractionalArea,
    ::testing::Values(
        // Fractions on every side, each extent rounding up.
        AreaCase{"Up300", 300, "14.17 18.31 597.83 774.29", 2432, 3150, 14.17, 17.71},
        // 577.44 and 755.76 points are whole dots that single-precision
        // figures fall short of.
        AreaCase{"Whole600", 600, "17.28 18.36 594.72 774.12", 4812, 6298, 17.28, 17.88},
        // One rounding down and one up.
        AreaCase{"Thirds1200", 1200, "10.01 20.02 601.99 771.98", 9866, 12533, 10.01, 20.02},
        // Exactly half a dot over, across and down, in decimals: counted in
        // floats, as CUPS's raster counts them, some come to the dot below
        // (2405 across at 300 dpi, 12600 down at 1200), others above.
        AreaCase{"Half300", 300, "17.34 18.06 594.66 774.42", 2405, 3152, 17.34, 17.58},
        AreaCase{"Half600", 600, "17.31 18.03 594.69 774.09", 4812, 6301, 17.31, 17.91},
        AreaCase{"Half1200", 1200, "17.295 18.015 594.705 774.045", 9624, 12600, 17.295, 17.955}),
    [](const auto& c) { return std::string(c.param.label); });

// A driver that leaves the area out or states one with no room in it
// cannot print: the set-up's re-read and the print both say so, and
// nothing is sent or logged.
struct BrokenCase {
    const char* label;
    const char* area;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.label;
}

class BrokenArea : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenArea, IsNotValidAndSendsNothing) {
    PrintWindow run({print_tests::kTags600});
    print_tests::AddDriver(run.cups(), GetParam().label,
                           DriverText(600, {{"Letter", "612 792", GetParam().area}}));
    run.ChangePrinter({GetParam().label, "", 600, 0, 0});
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Printer selected is not valid."});
    run.boxes().clear();
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Printer selected is not valid."});
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
}

INSTANTIATE_TEST_SUITE_P(Drivers, BrokenArea,
                         ::testing::Values(BrokenCase{"Missing", ""},
                                           BrokenCase{"NoWidth", "18.5 18 18.5 774"},
                                           BrokenCase{"NoHeight", "18 400.25 594 400.25"},
                                           BrokenCase{"RightOfLeft", "594 18 18 774"},
                                           BrokenCase{"BottomOverTop", "18 774 594 18"}),
                         [](const auto& c) { return std::string(c.param.label); });

// A sheet larger than a PDF page can be (200 inches a side) cannot be the
// job's page: the measurement says so, and no job opens. One at the limit
// prints on a page of its size.
struct SheetCase {
    const char* label;
    const char* dimension;
    const char* area;
    const char* box; // "" when it prints
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.label;
}

class LargeSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(LargeSheet, PrintsOnlyOnAPageOfItsSize) {
    const SheetCase& c = GetParam();
    PrintWindow run({print_tests::kTags600});
    // 72 dpi keeps the sheet's dots few.
    print_tests::AddDriver(run.cups(), c.label, DriverText(72, {{"Sheet", c.dimension, c.area}}));
    const TestPrinter printer{c.label, "", 72, 0, 0};
    run.ChangePrinter(printer);
    run.ClickPrint();
    if (*c.box) {
        EXPECT_EQ(run.boxes().texts(), std::vector<QString>(2, c.box))
            << "after the set-up and the print";
        EXPECT_EQ(run.LastJobId(), 0);
        EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
        return;
    }
    EXPECT_TRUE(run.boxes().texts().empty());
    ASSERT_EQ(run.cups().WaitForJob(run.LastJobId()), 9);
    const std::vector<PdfPage> pages =
        testing_support::ReadPdfPaths(run.cups().CaptureFile(c.label));
    ASSERT_EQ(pages.size(), 1u);
    const std::string dimension = c.dimension;
    EXPECT_EQ(std::to_string(static_cast<int>(pages[0].width)) + " " +
                  std::to_string(static_cast<int>(pages[0].height)),
              dimension);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, LargeSheet,
    ::testing::Values(SheetCase{"AtTheLimit", "14400 14400", "0 0 14400 14400", ""},
                      SheetCase{"TooWide", "14401 792", "0 0 14401 792",
                                "The paper \"Sheet\" of printer \"TooWide\" is 14401 x 792 "
                                "points, larger than a page can be: 14400 x 14400 points at the "
                                "most."},
                      SheetCase{"TooLong", "612 14400.5", "18 18 594 14382.5",
                                "The paper \"Sheet\" of printer \"TooLong\" is 612 x 14400.5 "
                                "points, larger than a page can be: 14400 x 14400 points at the "
                                "most."},
                      SheetCase{"Huge", "100000 100000", "0 0 100000 100000",
                                "The paper \"Sheet\" of printer \"Huge\" is 100000 x 100000 "
                                "points, larger than a page can be: 14400 x 14400 points at the "
                                "most."}),
    [](const auto& c) { return std::string(c.param.label); });

// A driver the scheduler holds but that cannot be read is a failure that
// says so, never a sheet measured on Qt's guess.
TEST(UnreadableDriver, SaysSoAndSendsNothing) {
    PrintWindow run({print_tests::kTags600});
    print_tests::AddDriver(run.cups(), "Spoilt",
                           DriverText(600, {{"Letter", "612 792", "18 18 594 774"}}));
    print_tests::SpoilDriver(run.cups(), "Spoilt", "not a driver\n");
    run.ChangePrinter({"Spoilt", "", 600, 0, 0});
    run.ClickPrint();
    const QString box =
        "Cannot read the driver of printer \"Spoilt\": Missing asterisk in column 1 on line 1.";
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>(2, box))
        << "after the set-up and the print";
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
}

// A queue with no driver at all, whose printer tells no paper or
// resolution either, cannot be measured: the set-up's re-read and the print
// both say so, and nothing is sent or logged.
TEST(NoDriver, ARawQueueIsNotValid) {
    PrintWindow run({print_tests::kTags600});
    print_tests::AddRawQueue(run.cups(), "Raw");
    run.ChangePrinter({"Raw", "", 0, 0, 0});
    run.ClickPrint();
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>(2, "Printer selected is not valid."))
        << "after the set-up and the print";
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
}

} // namespace
