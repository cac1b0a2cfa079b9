#include "sheet/marks.h"

#include "measure/sizes.h"
#include "sheet/outlines.h"

namespace sheet {

void DrawOpening(Canvas& c, int x, int y, int C, int D) {
    // The "Oval/Circle" outline at size C, its length worked out from C itself.
    DrawTeardrop(c, x + D, y + D, C, measure::kLengthPerWidth.Of(C));
}

Box PunchHoleBox(int x, int y, int W, int L, int D) {
    const int inset = x + L - D;
    const int centre = y + W / 2;
    return {inset - kPunchHoleLeftBeforeInset, centre - kPunchHoleHalfHeight,
            inset - kPunchHoleRightBeforeInset, centre + kPunchHoleHalfHeight};
}

void DrawPunchHole(Canvas& c, const Box& h) {
    // Lower-left half, then upper-right half, meeting on the box's diagonal.
    c.Arc(h.left, h.top, h.right, h.bottom, h.left, h.top, h.right, h.bottom);
    c.Arc(h.left, h.top, h.right, h.bottom, h.right, h.bottom, h.left, h.top);
}

} // namespace sheet
