// The printable area in dots from a driver's imageable area, portrait and
// landscape turned either way. The sheet has four different margins, so a
// margin that lands on the wrong edge shows.
#include "core/error.h"
#include "platform/printablearea.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using platform::AreaInDots;
using platform::PaperBox;

// Letter with margins left 18, bottom 36, right 12, top 24 (points).
constexpr PaperBox kLetter{612, 792, 18, 36, 600, 768};

struct AreaCase {
    std::string name;
    PaperBox paper;
    bool landscape;
    int turn;
    int dpi;
    int width;
    int height;
    double originX;
    double originY;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class AreaInDotsOf : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaInDotsOf, Paper) {
    const AreaCase& c = GetParam();
    const platform::PrintableArea area = AreaInDots(c.paper, c.landscape, c.turn, c.dpi);
    EXPECT_EQ(area.width, c.width);
    EXPECT_EQ(area.height, c.height);
    EXPECT_DOUBLE_EQ(area.originX, c.originX);
    EXPECT_DOUBLE_EQ(area.originY, c.originY);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, AreaInDotsOf,
    ::testing::Values(
        // The portrait page is the sheet: the top margin is the sheet's top.
        AreaCase{"Portrait", kLetter, false, 90, 300, 2425, 3050, 75, 100},
        // The turn plays no part in portrait.
        AreaCase{"PortraitOfADriverTurningMinus90", kLetter, false, -90, 300, 2425, 3050, 75, 100},
        // Turned a quarter counterclockwise: the sheet's left edge is the
        // page's top, its bottom edge the page's left.
        AreaCase{"LandscapeTurned90", kLetter, true, 90, 300, 3050, 2425, 150, 75},
        // Turned the other way: the sheet's right edge is the page's top,
        // its top edge the page's left.
        AreaCase{"LandscapeTurnedMinus90", kLetter, true, -90, 300, 3050, 2425, 100, 50},
        // 598.68 points across at 600 dpi is 4989 dots exactly, which the
        // floats' rounding must not cost a dot; 731.99 points down is
        // 6099.9 dots, counted to the nearest dot as CUPS counts them.
        AreaCase{"NearestDot", PaperBox{612, 792, 1.32f, 36, 600, 767.99f}, false, 90, 600, 4989,
                 6100, double(1.32f) * 600 / 72, double(792 - 767.99f) * 600 / 72},
        // 1200.18 points down at 600 dpi is 10001.5 dots in decimals; CUPS's
        // raster counts it in floats, as 10001 rows.
        AreaCase{"HalfDotInFloats", PaperBox{792, 1224, 12.06f, 12.06f, 779.94f, 1212.24f}, false,
                 90, 600, 6399, 10001, double(12.06f) * 600 / 72,
                 double(1224 - 1212.24f) * 600 / 72}),
    [](const auto& test) { return test.param.name; });

// An area no printer can print: empty or inverted, or beyond its sheet
// (a negative margin, or reaching past the sheet's far edge).
struct UnprintableCase {
    std::string name;
    PaperBox paper;
};

void PrintTo(const UnprintableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnprintableArea : public ::testing::TestWithParam<UnprintableCase> {};

TEST_P(UnprintableArea, IsNotValid) {
    try {
        AreaInDots(GetParam().paper, false, 90, 300);
        FAIL() << "an unprintable area was measured";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Printer selected is not valid");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, UnprintableArea,
    ::testing::Values(UnprintableCase{"Empty", PaperBox{612, 792, 18, 36, 18, 768}},
                      UnprintableCase{"InvertedAcross", PaperBox{612, 792, 600, 36, 18, 768}},
                      UnprintableCase{"InvertedDown", PaperBox{612, 792, 18, 768, 600, 36}},
                      UnprintableCase{"NegativeLeft", PaperBox{612, 792, -18, 36, 600, 768}},
                      UnprintableCase{"NegativeBottom", PaperBox{612, 792, 18, -1, 600, 768}},
                      UnprintableCase{"PastTheRightEdge", PaperBox{612, 792, 18, 36, 630, 768}},
                      UnprintableCase{"PastTheTopEdge", PaperBox{612, 792, 18, 36, 600, 810}}),
    [](const auto& test) { return test.param.name; });

} // namespace
