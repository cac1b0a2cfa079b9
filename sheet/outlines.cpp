#include "sheet/outlines.h"

namespace sheet {

CornerRadii CornerRadiiFor(int W, int L) {
    return {L / 10, W / 10};
}

void DrawRectangleOutline(Canvas& c, int x, int y, int W, int L) {
    const int body = W * 65 / 100;
    c.MoveTo(x, y);
    c.LineTo(x + body, y);
    c.LineTo(x + L, y + W / 2);
    c.LineTo(x + body, y + W);
    c.LineTo(x, y + W);
    c.LineTo(x, y);
}

void DrawRoundedOutline(Canvas& c, int x, int y, int W, int L, CornerRadii r) {
    const int body = W * 65 / 100;
    c.Arc(x, y, x + 2 * r.rx, y + 2 * r.ry, x + r.rx, y, x, y + r.ry);
    c.Arc(x, y + W - 2 * r.ry, x + 2 * r.rx, y + W, x, y + W - r.ry, x + r.rx, y + W);
    c.MoveTo(x + r.rx, y);
    c.LineTo(x + body, y);
    c.LineTo(x + L, y + W / 2);
    c.LineTo(x + body, y + W);
    c.LineTo(x + r.rx, y + W);
    c.MoveTo(x, y + W - r.ry);
    c.LineTo(x, y + r.ry);
}

void DrawOvalOutline(Canvas& c, int x, int y, int W, int L) {
    const int a = W * 68 / 100;
    const int b = W * 35 / 1000;
    const int cc = W * 965 / 1000;
    c.Arc(x, y, x + W, y + W, x + a, y + b, x + a, y + cc);
    c.MoveTo(x + a, y + b);
    c.LineTo(x + L, y + W / 2);
    c.LineTo(x + a, y + cc);
}

} // namespace sheet
