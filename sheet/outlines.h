#pragma once
// The three tag outlines. Each tag fills a box L long and W high with its
// top-left corner at (x, y); the tip lies at (x + L, y + W div 2).
#include "core/canvas.h"

namespace sheet {

// Kinds in the order of the kind radio group.
enum class Kind { Rectangle = 0, Rounded = 1, Oval = 2 };

struct CornerRadii {
    int rx = 0; // L div 10
    int ry = 0; // W div 10
};
CornerRadii CornerRadiiFor(int W, int L);

void DrawRectangleOutline(Canvas& c, int x, int y, int W, int L);
void DrawRoundedOutline(Canvas& c, int x, int y, int W, int L, CornerRadii r);
void DrawOvalOutline(Canvas& c, int x, int y, int W, int L);

} // namespace sheet
