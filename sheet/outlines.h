#pragma once
// The three tag outlines. Each tag fills a box L long and W high with its
// top-left corner at (x, y); the tip lies at (x + L, y + W div 2).
#include "core/canvas.h"
#include "measure/ratio.h"

namespace sheet {

// Kinds in the order of the kind radio group.
enum class Kind { Rectangle = 0, Rounded = 1, Oval = 2 };

// The straight body of "Rectangle" and "Rounded Corners" ends 65/100 of the
// width from the left edge; the point takes the rest of the length.
inline constexpr measure::Ratio kBodyPerWidth{65, 100};
// Each corner radius is a tenth of the size it runs along: the length across,
// the width down.
inline constexpr measure::Ratio kCornerRadiusPerSize{1, 10};

// The teardrop's circle is open on the right where its straight edges to the
// tip begin: 68/100 of the diameter across, 35/1000 and 965/1000 of it down.
// These points lie just inside the circle, close to where the tangents from a
// tip 29/16 of the diameter right of its left edge touch it, so the joins look
// smooth.
inline constexpr measure::Ratio kTeardropJoinAcross{68, 100};
inline constexpr measure::Ratio kTeardropJoinTop{35, 1000};
inline constexpr measure::Ratio kTeardropJoinBottom{965, 1000};

struct CornerRadii {
    int rx = 0; // L div 10
    int ry = 0; // W div 10
};
CornerRadii CornerRadiiFor(int W, int L);

void DrawRectangleOutline(Canvas& c, int x, int y, int W, int L);
void DrawRoundedOutline(Canvas& c, int x, int y, int W, int L, CornerRadii r);
void DrawOvalOutline(Canvas& c, int x, int y, int W, int L);

// The teardrop of the "Oval/Circle" outline and of the opening: the circle of
// the given diameter in the square at (left, top), and two straight edges to
// the tip at (left + length, top + diameter div 2).
void DrawTeardrop(Canvas& c, int left, int top, int diameter, int length);

} // namespace sheet
