/*
 * Turns drawing calls into plain values that can be compared and printed. The canvas overrides
 * build a CanvasCall through its factories and append it to a public list. Nothing here empties
 * that list, so a reused canvas adds to the earlier calls.
 */
#pragma once
// A canvas that keeps every call made on it, in order, for tests and for
// measuring the drawing apart from any device.
#include "core/canvas.h"

#include <array>
#include <ostream>
#include <vector>

namespace sheet {

struct CanvasCall {
    enum Op { MoveTo, LineTo, Arc };
    Op op;
    // Unset slots must stay zero because equality compares all eight: Move(3, 4) holds 3, 4 and
    // six zeros.
    std::array<int, 8> a{}; // MoveTo/LineTo use a[0], a[1]

    static CanvasCall Move(int x, int y) { return {MoveTo, {x, y}}; }
    static CanvasCall Line(int x, int y) { return {LineTo, {x, y}}; }
    // Pairs keep argument order: x1, y1 land in a[0], a[1] and x4, y4 in a[6], a[7].
    static CanvasCall ArcOf(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return {Arc, {x1, y1, x2, y2, x3, y3, x4, y4}};
    }
    bool operator==(const CanvasCall& o) const { return op == o.op && a == o.a; }
    bool operator!=(const CanvasCall& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const CanvasCall& c) {
    switch (c.op) {
    case CanvasCall::MoveTo:
        return os << "MoveTo(" << c.a[0] << ", " << c.a[1] << ")";
    case CanvasCall::LineTo:
        return os << "LineTo(" << c.a[0] << ", " << c.a[1] << ")";
    case CanvasCall::Arc:
        os << "Arc(";
        for (int i = 0; i < 8; ++i)
            os << (i ? ", " : "") << c.a[i];
        return os << ")";
    }
    // Reached only when op holds none of the three enumerators; nothing is written then.
    return os;
}

class RecordingCanvas : public Canvas {
  public:
    void MoveTo(int x, int y) override { calls.push_back(CanvasCall::Move(x, y)); }
    void LineTo(int x, int y) override { calls.push_back(CanvasCall::Line(x, y)); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        calls.push_back(CanvasCall::ArcOf(x1, y1, x2, y2, x3, y3, x4, y4));
    }
    std::vector<CanvasCall> calls;
};

} // namespace sheet
