#pragma once
// Short forms of the canvas calls for the tables of expected drawings.
#include "core/recordingcanvas.h"

#include <vector>

namespace drawcalls {

using Calls = std::vector<sheet::CanvasCall>;

inline sheet::CanvasCall M(int x, int y) {
    return sheet::CanvasCall::Move(x, y);
}
inline sheet::CanvasCall L(int x, int y) {
    return sheet::CanvasCall::Line(x, y);
}
inline sheet::CanvasCall A(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return sheet::CanvasCall::ArcOf(x1, y1, x2, y2, x3, y3, x4, y4);
}

// The calls moved by (dx, dy).
inline Calls Shifted(Calls calls, int dx, int dy) {
    for (sheet::CanvasCall& c : calls) {
        const int points = c.op == sheet::CanvasCall::Arc ? 4 : 1;
        for (int i = 0; i < points; ++i) {
            c.a[2 * i] += dx;
            c.a[2 * i + 1] += dy;
        }
    }
    return calls;
}

} // namespace drawcalls
