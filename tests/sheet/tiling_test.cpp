// Tiling a page: which tags a sheet holds, in what order, with the marks the
// check boxes ask for at each tag, and a report after each column.
#include "core/recordingcanvas.h"
#include "measure/sizes.h"
#include "sheet/tiling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using sheet::Box;
using sheet::Kind;

// Answers the two check boxes per tag (by the tag's number) and logs the
// questions and column reports as "o", "h" and "|"; keeps the hole box as it
// stood when the punch hole was asked about.
class LoggingObserver : public sheet::TileObserver {
  public:
    explicit LoggingObserver(const Box& holeBox) : holeBox_(holeBox) {}
    bool OpeningTicked() override {
        log += "o";
        return opening(tag_);
    }
    bool PunchHoleTicked() override {
        log += "h";
        holes.push_back(holeBox_);
        return hole(tag_++);
    }
    void ColumnFinished() override { log += "|"; }

    std::function<bool(int)> opening = [](int) { return true; };
    std::function<bool(int)> hole = [](int) { return true; };
    std::string log;
    std::vector<Box> holes;

  private:
    const Box& holeBox_;
    int tag_ = 0;
};

sheet::SheetLayout Layout(Kind kind, const measure::TagDims& dims, int pageWidth, int pageHeight) {
    sheet::SheetLayout layout;
    layout.kind = kind;
    layout.dims = dims;
    layout.radii = sheet::CornerRadiiFor(dims.W, dims.L);
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    return layout;
}

// What one tag at (x, y) draws, as the outline and mark pieces draw it.
void DrawTag(sheet::Canvas& c, const sheet::SheetLayout& s, int x, int y, bool opening, bool hole) {
    const measure::TagDims& d = s.dims;
    if (s.kind == Kind::Rectangle)
        sheet::DrawRectangleOutline(c, x, y, d.W, d.L);
    else if (s.kind == Kind::Rounded)
        sheet::DrawRoundedOutline(c, x, y, d.W, d.L, s.radii);
    else
        sheet::DrawOvalOutline(c, x, y, d.W, d.L);
    if (opening)
        sheet::DrawOpening(c, x, y, d.C, d.D);
    if (hole)
        sheet::DrawPunchHole(c, sheet::PunchHoleBox(x, y, d.W, d.L, d.D));
}

struct TilingCase {
    const char* name;
    Kind kind;
    int widthSteps, dpi;
    int pageWidth, pageHeight;
    int columns, rows, firstRow; // firstRow in tag widths: -1 for "Oval/Circle"
};

void PrintTo(const TilingCase& c, std::ostream* os) {
    *os << c.name;
}

class Tiling : public ::testing::TestWithParam<TilingCase> {};

TEST_P(Tiling, ColumnsOfRowsFromTheTopLeftCorner) {
    const TilingCase& c = GetParam();
    const measure::TagDims d = measure::PrintDims(c.widthSteps, 20, c.dpi);
    const sheet::SheetLayout layout = Layout(c.kind, d, c.pageWidth, c.pageHeight);

    sheet::RecordingCanvas canvas;
    Box holeBox;
    LoggingObserver observer(holeBox);
    EXPECT_EQ(sheet::TileSheet(canvas, layout, observer, holeBox), c.columns);

    sheet::RecordingCanvas expected;
    std::string log;
    std::vector<Box> holes;
    for (int col = 0; col < c.columns; ++col) {
        for (int row = 0; row < c.rows; ++row) {
            const int x = col * d.L;
            const int y = (c.firstRow + row) * d.W;
            DrawTag(expected, layout, x, y, true, true);
            log += "oh";
            holes.push_back(sheet::PunchHoleBox(x, y, d.W, d.L, d.D));
        }
        log += "|";
    }
    EXPECT_EQ(observer.log, log);
    EXPECT_EQ(observer.holes, holes);
    EXPECT_EQ(canvas.calls, expected.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Tiling,
    ::testing::Values(
        // 32 steps at 600 dpi: W 1200, L 2175.
        TilingCase{"Rectangle", Kind::Rectangle, 32, 600, 4800, 6600, 2, 5, 0},
        TilingCase{"Rounded", Kind::Rounded, 32, 600, 4800, 6600, 2, 5, 0},
        TilingCase{"OvalStartsAboveThePage", Kind::Oval, 32, 600, 4800, 6600, 2, 6, -1},
        TilingCase{"LongerThanThePage", Kind::Rectangle, 32, 600, 2174, 6600, 0, 0, 0},
        TilingCase{"OvalLongerThanThePage", Kind::Oval, 32, 600, 2174, 6600, 0, 0, -1},
        // Columns are still reported, with no tag in them.
        TilingCase{"WiderThanThePage", Kind::Rounded, 32, 600, 4800, 1199, 2, 0, 0},
        TilingCase{"OvalWiderThanThePage", Kind::Oval, 32, 600, 4800, 1199, 2, 1, -1},
        // Far edges landing exactly on the page's edges are still drawn.
        TilingCase{"ExactlyTwoLengthsAndFiveWidths", Kind::Rectangle, 32, 600, 4350, 6000, 2, 5, 0},
        TilingCase{"OvalExactlyFiveWidths", Kind::Oval, 32, 600, 4350, 6000, 2, 6, -1},
        // The window shows 8 across (2432 div 304); the print's L is 305.
        TilingCase{"NineStepsAt300", Kind::Rectangle, 9, 300, 2432, 3150, 7, 18, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Tiling, TipOfTheSecondColumnEndsOnThePageEdge) {
    const measure::TagDims d = measure::PrintDims(32, 20, 600);
    sheet::RecordingCanvas canvas;
    Box holeBox;
    LoggingObserver observer(holeBox);
    sheet::TileSheet(canvas, Layout(Kind::Rectangle, d, 2 * d.L, d.W), observer, holeBox);
    // Two tags of six outline calls, four of the opening and two of the hole.
    ASSERT_EQ(canvas.calls.size(), 2u * 12);
    EXPECT_EQ(canvas.calls[2], sheet::CanvasCall::Line(2175, 600));
    EXPECT_EQ(canvas.calls[12 + 2], sheet::CanvasCall::Line(4350, 600));
}

// The check boxes are asked for every tag; the hole box is written for every
// tag whether or not its hole is drawn, and holds the last tag's afterwards.
TEST(Tiling, MarksFollowTheCheckBoxesTagByTag) {
    const struct {
        const char* name;
        std::function<bool(int)> opening, hole;
    } cases[] = {
        {"neither", [](int) { return false; }, [](int) { return false; }},
        {"opening only", [](int) { return true; }, [](int) { return false; }},
        {"changing midway", [](int t) { return t % 2 == 0; }, [](int t) { return t % 3 == 1; }},
    };
    for (const Kind kind : {Kind::Rectangle, Kind::Rounded, Kind::Oval}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", kind " << static_cast<int>(kind));
            const measure::TagDims d = measure::PrintDims(32, 20, 600);
            const sheet::SheetLayout layout = Layout(kind, d, 4800, 6600);
            sheet::RecordingCanvas canvas;
            Box holeBox;
            LoggingObserver observer(holeBox);
            observer.opening = c.opening;
            observer.hole = c.hole;
            sheet::TileSheet(canvas, layout, observer, holeBox);

            sheet::RecordingCanvas expected;
            const int firstRow = kind == Kind::Oval ? -d.W : 0;
            int tag = 0;
            for (int x = 0; x + d.L <= 4800; x += d.L)
                for (int y = firstRow; y + d.W <= 6600; y += d.W, ++tag)
                    DrawTag(expected, layout, x, y, c.opening(tag), c.hole(tag));
            EXPECT_EQ(canvas.calls, expected.calls);
            ASSERT_EQ(observer.holes.size(), static_cast<std::size_t>(tag));
            EXPECT_EQ(holeBox, sheet::PunchHoleBox(d.L, 4 * d.W, d.W, d.L, d.D));
        }
    }
}

// A tag of no width or no length (a resolution too low for one dot) would
// never move the next tag on; such a sheet holds nothing instead of tiling
// forever.
TEST(Tiling, TagsOfNoSizeEndTheSheetAtOnce) {
    const struct {
        int widthSteps, dpi;
        int W, L;
    } cases[] = {
        {8, 0, 0, 0},
        {8, 1, 0, 0},
        {15, 1, 0, 1}, // a length of one dot, yet no width: the rows never move on
    };
    for (const auto& c : cases) {
        for (const Kind kind : {Kind::Rectangle, Kind::Oval}) {
            SCOPED_TRACE(::testing::Message() << c.widthSteps << " steps at " << c.dpi << " dpi");
            const measure::TagDims d = measure::PrintDims(c.widthSteps, 4, c.dpi);
            ASSERT_EQ(d.W, c.W);
            ASSERT_EQ(d.L, c.L);
            sheet::RecordingCanvas canvas;
            Box holeBox;
            LoggingObserver observer(holeBox);
            EXPECT_EQ(sheet::TileSheet(canvas, Layout(kind, d, 4800, 6600), observer, holeBox), 0);
            EXPECT_TRUE(canvas.calls.empty());
            EXPECT_EQ(observer.log, "");
        }
    }
}

} // namespace
