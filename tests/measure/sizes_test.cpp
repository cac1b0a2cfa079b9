// Size texts, the counts the window shows, the dimensions of a print and the
// opening held below the width.
#include "core/error.h"
#include "measure/sizes.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"

#include <gtest/gtest.h>

namespace {

using measure::CountTags;
using measure::PrintDims;
using measure::SizeText;

TEST(SizeText, StepsBecomeInchTextsWithNoLeadingZero) {
    const struct {
        int steps;
        int thousandths;
        const char* text;
    } cases[] = {
        {3, 187, ".187"},     {4, 250, ".250"},    {8, 500, ".500"},    {9, 562, ".562"},
        {15, 937, ".937"},    {16, 1000, "1.000"}, {17, 1062, "1.062"}, {20, 1250, "1.250"},
        {27, 1687, "1.687"},  {32, 2000, "2.000"}, {33, 2062, "2.062"}, {123, 7687, "7.687"},
        {128, 8000, "8.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measure::Thousandths(c.steps), c.thousandths) << c.steps << " steps";
        EXPECT_EQ(SizeText(c.steps), c.text) << c.steps << " steps";
    }
}

class NoCanvas : public sheet::Canvas {
  public:
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
};

// Tiles the page with the print's own dimensions and counts the columns.
int ColumnsPrinted(const measure::TagDims& dims, int pageWidth, int pageHeight) {
    sheet::SheetLayout layout;
    layout.dims = dims;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    NoCanvas canvas;
    testing_support::FixedMarks observer;
    sheet::Box hole;
    const int columns = sheet::TileSheet(canvas, layout, observer, hole);
    EXPECT_EQ(observer.columns, columns);
    return columns;
}

// The window counts with L = W x 29 div 16; the print takes L from the
// width's exact product, up to two dots longer, and may fit one column less.
TEST(TagCounts, WindowCountsAgainstPrintedColumns) {
    const struct {
        int dpi, steps;
        int W, countL, printL;
        int pageWidth, pageHeight;
        int across, down, columns;
    } cases[] = {
        {600, 32, 1200, 2175, 2175, 4800, 6300, 2, 5, 2},
        {300, 32, 600, 1087, 1087, 2400, 3150, 2, 5, 2},
        {600, 9, 337, 610, 611, 4880, 6300, 8, 18, 7},
        {300, 9, 168, 304, 305, 2432, 3150, 8, 18, 7},
        {300, 45, 843, 1527, 1529, 3056, 3150, 2, 3, 1},
        {600, 32, 1200, 2175, 2175, 4800, 6600, 2, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << " steps at " << c.dpi << " dpi on "
                                          << c.pageWidth << " x " << c.pageHeight);
        const measure::TagCounts counts = CountTags(c.steps, c.dpi, c.pageWidth, c.pageHeight);
        EXPECT_EQ(counts.W, c.W);
        EXPECT_EQ(counts.L, c.countL);
        EXPECT_EQ(counts.across, c.across);
        EXPECT_EQ(counts.down, c.down);
        const measure::TagDims dims = PrintDims(c.steps, 20, c.dpi);
        EXPECT_EQ(dims.W, c.W);
        EXPECT_EQ(dims.L, c.printL);
        EXPECT_EQ(ColumnsPrinted(dims, c.pageWidth, c.pageHeight), c.columns);
    }
}

TEST(TagCounts, TextsOfTheCounts) {
    EXPECT_EQ(measure::AcrossText(2), "Tags Across = 2");
    EXPECT_EQ(measure::DownText(18), "Tags Down = 18");
    EXPECT_EQ(measure::AcrossText(0), "Tags Across = 0");
}

// A printer never measured has no resolution: the counts fail before any
// integer division by zero, and so does a resolution too low for one dot.
TEST(TagCounts, NoDotsFailsWithDivisionByZero) {
    for (const int dpi : {0, 1}) {
        try {
            CountTags(8, dpi, 4800, 6600);
            ADD_FAILURE() << "no failure at " << dpi << " dpi";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "Division by zero") << dpi << " dpi";
        }
    }
}

TEST(PrintDims, OpeningAndInset) {
    const struct {
        int dpi, widthSteps, openingSteps;
        int W, L, C, D;
    } cases[] = {
        {600, 32, 20, 1200, 2175, 750, 225}, {300, 32, 20, 600, 1087, 375, 112},
        {300, 32, 27, 600, 1087, 506, 47},   {180, 10, 5, 112, 203, 56, 28},
        {300, 33, 20, 618, 1121, 375, 121},  {300, 8, 4, 150, 271, 75, 37},
    };
    for (const auto& c : cases) {
        const measure::TagDims d = PrintDims(c.widthSteps, c.openingSteps, c.dpi);
        EXPECT_EQ(d.W, c.W) << c.widthSteps << "/" << c.openingSteps << " at " << c.dpi;
        EXPECT_EQ(d.L, c.L) << c.widthSteps << "/" << c.openingSteps << " at " << c.dpi;
        EXPECT_EQ(d.C, c.C) << c.widthSteps << "/" << c.openingSteps << " at " << c.dpi;
        EXPECT_EQ(d.D, c.D) << c.widthSteps << "/" << c.openingSteps << " at " << c.dpi;
    }
}

// The largest width's product x 29 passes 32 bits above 9256 dpi; formed in
// 64 bits, the length stays the exact 8000 x dpi x 29 / 16 / 1000.
TEST(PrintDims, LargestWidthAtVeryHighResolutions) {
    const struct {
        int dpi;
        int W, L, C;
    } cases[] = {
        {9256, 74048, 134212, 71150}, // 8000 x 9256 x 29 = 2147392000, still in range
        {9257, 74056, 134226, 71158}, // 2147624000: the first past 32 bits
        {9600, 76800, 139200, 73795},
    };
    for (const auto& c : cases) {
        const measure::TagDims d = PrintDims(128, 123, c.dpi);
        EXPECT_EQ(d.W, c.W) << c.dpi << " dpi";
        EXPECT_EQ(d.L, c.L) << c.dpi << " dpi";
        EXPECT_EQ(d.C, c.C) << c.dpi << " dpi";
        EXPECT_EQ(d.D, (c.W - c.C) / 2) << c.dpi << " dpi";
    }
}

TEST(HoldOpening, OpeningStaysFiveStepsBelowTheWidth) {
    const struct {
        int width, opening;
        bool moves;
        int maximum;
        const char* text; // of the opening after the click
    } cases[] = {
        {25, 20, false, 20, "1.250"}, // 26 -> 25 leaves it
        {24, 20, true, 19, "1.187"},  // 25 -> 24 pulls it down
        {24, 19, false, 19, "1.187"},
        {33, 20, false, 28, "1.250"}, // raising only lifts the ceiling
        {128, 4, false, 123, ".250"},
        {8, 5, true, 3, ".187"}, // the smallest width: below the opening's minimum
    };
    for (const auto& c : cases) {
        const measure::OpeningHold hold = measure::HoldOpening(c.width, c.opening);
        EXPECT_EQ(hold.movePosition, c.moves) << c.width << "/" << c.opening;
        EXPECT_EQ(hold.maximum, c.maximum) << c.width << "/" << c.opening;
        EXPECT_EQ(SizeText(hold.movePosition ? hold.position : c.opening), c.text)
            << c.width << "/" << c.opening;
    }
}

} // namespace
