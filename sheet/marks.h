#pragma once
// The two marks inside a tag: the opening (a circle with a slot toward the
// tip) and the punch hole (a circle 62 dots across near the tip).
#include "core/canvas.h"

namespace sheet {

// The punch hole's box, in printer dots on every printer (not scaled by the
// resolution): it runs from 125 to 63 dots left of the point that lies the
// opening's inset left of the tip, and 31 dots above and below the centre
// line, so it is 62 dots across both ways.
inline constexpr int kPunchHoleLeftBeforeInset = 125;
inline constexpr int kPunchHoleRightBeforeInset = 63;
inline constexpr int kPunchHoleHalfHeight = 31;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The opening of diameter C in the square at (x + D, y + D).
void DrawOpening(Canvas& c, int x, int y, int C, int D);

// The punch hole's box for the tag at (x, y).
Box PunchHoleBox(int x, int y, int W, int L, int D);

// The punch hole drawn as two half circles from its box.
void DrawPunchHole(Canvas& c, const Box& hole);

} // namespace sheet
