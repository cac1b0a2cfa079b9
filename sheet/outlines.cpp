/*
 * Turns a tag's box into pen moves and arcs, each point worked out in whole dots from the box's
 * corner and size. Arcs and straight edges are separate strokes that meet because they share the
 * same computed end points.
 */
#include "sheet/outlines.h"

namespace sheet {

CornerRadii CornerRadiiFor(int W, int L) {
    // A tag 1200 wide and 2175 long gets rx 217 and ry 120, so its corners are elliptical.
    return {kCornerRadiusPerSize.Of(L), kCornerRadiusPerSize.Of(W)};
}

void DrawRectangleOutline(Canvas& c, int x, int y, int W, int L) {
    const int body = kBodyPerWidth.Of(W);
    c.MoveTo(x, y);
    c.LineTo(x + body, y);
    c.LineTo(x + L, y + W / 2);
    c.LineTo(x + body, y + W);
    c.LineTo(x, y + W);
    c.LineTo(x, y);
}

void DrawRoundedOutline(Canvas& c, int x, int y, int W, int L, CornerRadii r) {
    const int body = kBodyPerWidth.Of(W);
    c.Arc(x, y, x + 2 * r.rx, y + 2 * r.ry, x + r.rx, y, x, y + r.ry);
    c.Arc(x, y + W - 2 * r.ry, x + 2 * r.rx, y + W, x, y + W - r.ry, x + r.rx, y + W);
    // The pen skips both left corners, which the arcs have drawn; the left edge follows as its own
    // stroke.
    c.MoveTo(x + r.rx, y);
    c.LineTo(x + body, y);
    c.LineTo(x + L, y + W / 2);
    c.LineTo(x + body, y + W);
    c.LineTo(x + r.rx, y + W);
    c.MoveTo(x, y + W - r.ry);
    c.LineTo(x, y + r.ry);
}

void DrawOvalOutline(Canvas& c, int x, int y, int W, int L) {
    DrawTeardrop(c, x, y, W, L);
}

void DrawTeardrop(Canvas& c, int left, int top, int diameter, int length) {
    // For diameter 1200 the joins lie 816 across, 42 and 1158 down.
    const int joinX = left + kTeardropJoinAcross.Of(diameter);
    const int joinTop = top + kTeardropJoinTop.Of(diameter);
    const int joinBottom = top + kTeardropJoinBottom.Of(diameter);
    c.Arc(left, top, left + diameter, top + diameter, joinX, joinTop, joinX, joinBottom);
    c.MoveTo(joinX, joinTop);
    c.LineTo(left + length, top + diameter / 2);
    c.LineTo(joinX, joinBottom);
}

} // namespace sheet
