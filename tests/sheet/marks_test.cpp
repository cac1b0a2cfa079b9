// The opening and the punch hole for the worked sizes.
#include "drawcalls.h"
#include "measure/sizes.h"
#include "sheet/marks.h"

#include <gtest/gtest.h>

namespace {

using namespace drawcalls;

TEST(Marks, OpeningAndPunchHoleForTheWorkedSizes) {
    const struct {
        int dpi, widthSteps, openingSteps;
        int x, y;
        Calls opening;
        sheet::Box hole;
    } cases[] = {
        // W 1200, L 2175, C 750, D 225.
        {600,
         32,
         20,
         0,
         0,
         {A(225, 225, 975, 975, 735, 251, 735, 948), M(735, 251), L(1584, 600), L(735, 948)},
         {1825, 569, 1887, 631}},
        // W 600, L 1087, C 375, D 112: the slot's tip at 299, a dot above
        // the centre line; the hole is still 62 dots.
        {300,
         32,
         20,
         0,
         0,
         {A(112, 112, 487, 487, 367, 125, 367, 473), M(367, 125), L(791, 299), L(367, 473)},
         {850, 269, 912, 331}},
        // W 112, L 203, C 56, D 28: the hole lies over the opening.
        {180,
         10,
         5,
         1000,
         2000,
         {A(1028, 2028, 1084, 2084, 1066, 2029, 1066, 2082), M(1066, 2029), L(1129, 2056),
          L(1066, 2082)},
         {1050, 2025, 1112, 2087}},
        // The smallest sizes at 96 dpi (W 48, L 87, C 24, D 12), in an
        // "Oval/Circle" column's extra row at y = -W: the hole's box reaches
        // from -55 down to 7, into the printable area.
        {96,
         8,
         4,
         0,
         -48,
         {A(12, -36, 36, -12, 28, -36, 28, -13), M(28, -36), L(55, -24), L(28, -13)},
         {-50, -55, 12, 7}},
        // Above and left of the page: the same offsets.
        {600,
         32,
         20,
         -2175,
         -1200,
         {A(-1950, -975, -1200, -225, -1440, -949, -1440, -252), M(-1440, -949), L(-591, -600),
          L(-1440, -252)},
         {-350, -631, -288, -569}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.widthSteps << "/" << c.openingSteps << " at "
                                          << c.dpi << " dpi, tag at " << c.x << ", " << c.y);
        const measure::TagDims d = measure::PrintDims(c.widthSteps, c.openingSteps, c.dpi);
        sheet::RecordingCanvas opening;
        sheet::DrawOpening(opening, c.x, c.y, d.C, d.D);
        EXPECT_EQ(opening.calls, c.opening);

        const sheet::Box box = sheet::PunchHoleBox(c.x, c.y, d.W, d.L, d.D);
        EXPECT_EQ(box, c.hole) << box.left << ", " << box.top << ", " << box.right << ", "
                               << box.bottom;
        sheet::RecordingCanvas hole;
        sheet::DrawPunchHole(hole, box);
        const sheet::Box& h = c.hole;
        EXPECT_EQ(hole.calls,
                  (Calls{A(h.left, h.top, h.right, h.bottom, h.left, h.top, h.right, h.bottom),
                         A(h.left, h.top, h.right, h.bottom, h.right, h.bottom, h.left, h.top)}));
    }
}

} // namespace
