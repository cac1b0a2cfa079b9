// The three outlines as exact call sequences, for the worked sizes.
#include "drawcalls.h"
#include "measure/sizes.h"
#include "sheet/outlines.h"

#include <gtest/gtest.h>

namespace {

using namespace drawcalls;

struct OutlineCase {
    const char* name;
    int widthSteps, dpi;
    Calls rectangle, rounded, oval; // for a tag at (0, 0)
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name;
}

class Outline : public ::testing::TestWithParam<OutlineCase> {};

// Each tag is drawn at the origin and at offsets on and off the page: the
// offsets are added after every division, and nothing is clipped.
TEST_P(Outline, CallsForTheWorkedSizes) {
    const OutlineCase& c = GetParam();
    const measure::TagDims d = measure::PrintDims(c.widthSteps, 4, c.dpi);
    for (const auto& [x, y] : {std::pair{0, 0}, {2175, 1200}, {-333, -1201}}) {
        SCOPED_TRACE(::testing::Message() << "tag at (" << x << ", " << y << ")");
        sheet::RecordingCanvas rectangle, rounded, oval;
        sheet::DrawRectangleOutline(rectangle, x, y, d.W, d.L);
        sheet::DrawRoundedOutline(rounded, x, y, d.W, d.L, sheet::CornerRadiiFor(d.W, d.L));
        sheet::DrawOvalOutline(oval, x, y, d.W, d.L);
        EXPECT_EQ(rectangle.calls, Shifted(c.rectangle, x, y));
        EXPECT_EQ(rounded.calls, Shifted(c.rounded, x, y));
        EXPECT_EQ(oval.calls, Shifted(c.oval, x, y));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedSizes, Outline,
    ::testing::Values(
        // W = 1200, L = 2175, radii 217 and 120: the corner box ends at 434
        // (twice the radius), not 435.
        OutlineCase{
            "ThirtyTwoStepsAt600",
            32,
            600,
            {M(0, 0), L(780, 0), L(2175, 600), L(780, 1200), L(0, 1200), L(0, 0)},
            {A(0, 0, 434, 240, 217, 0, 0, 120), A(0, 960, 434, 1200, 0, 1080, 217, 1200), M(217, 0),
             L(780, 0), L(2175, 600), L(780, 1200), L(217, 1200), M(0, 1080), L(0, 120)},
            {A(0, 0, 1200, 1200, 816, 42, 816, 1158), M(816, 42), L(2175, 600), L(816, 1158)}},
        // W = 618 and the print's L = 1121 (not 618 x 29 div 16 = 1120).
        OutlineCase{"ThirtyThreeStepsAt300",
                    33,
                    300,
                    {M(0, 0), L(401, 0), L(1121, 309), L(401, 618), L(0, 618), L(0, 0)},
                    {A(0, 0, 224, 122, 112, 0, 0, 61), A(0, 496, 224, 618, 0, 557, 112, 618),
                     M(112, 0), L(401, 0), L(1121, 309), L(401, 618), L(112, 618), M(0, 557),
                     L(0, 61)},
                    {A(0, 0, 618, 618, 420, 21, 420, 596), M(420, 21), L(1121, 309), L(420, 596)}},
        // The smallest width: W = 150, L = 271.
        OutlineCase{"EightStepsAt300",
                    8,
                    300,
                    {M(0, 0), L(97, 0), L(271, 75), L(97, 150), L(0, 150), L(0, 0)},
                    {A(0, 0, 54, 30, 27, 0, 0, 15), A(0, 120, 54, 150, 0, 135, 27, 150), M(27, 0),
                     L(97, 0), L(271, 75), L(97, 150), L(27, 150), M(0, 135), L(0, 15)},
                    {A(0, 0, 150, 150, 102, 5, 102, 144), M(102, 5), L(271, 75), L(102, 144)}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
