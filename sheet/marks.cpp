#include "sheet/marks.h"

namespace sheet {

void DrawOpening(Canvas& c, int x, int y, int C, int D) {
    // The "Oval/Circle" outline at size C, its tip worked out from C itself.
    const int ox = x + D;
    const int oy = y + D;
    const int p = C * 68 / 100;
    const int q = C * 35 / 1000;
    const int r = C * 965 / 1000;
    c.Arc(ox, oy, ox + C, oy + C, ox + p, oy + q, ox + p, oy + r);
    c.MoveTo(ox + p, oy + q);
    c.LineTo(ox + C * 29 / 16, oy + C / 2);
    c.LineTo(ox + p, oy + r);
}

Box PunchHoleBox(int x, int y, int W, int L, int D) {
    // 62 dots across on every printer: the constants are dots, not inches.
    return {x + L - D - 125, y + W / 2 - 31, x + L - D - 63, y + W / 2 + 31};
}

void DrawPunchHole(Canvas& c, const Box& h) {
    // Lower-left half, then upper-right half, meeting on the box's diagonal.
    c.Arc(h.left, h.top, h.right, h.bottom, h.left, h.top, h.right, h.bottom);
    c.Arc(h.left, h.top, h.right, h.bottom, h.right, h.bottom, h.left, h.top);
}

} // namespace sheet
