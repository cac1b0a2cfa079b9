#pragma once
// A canvas Arc call as cubic curves along its ellipse, as both of the
// program's canvases draw it: the ellipse inscribed in the box (x1, y1) –
// (x2, y2) by its parameter t, the point centre + (rx cos t, -ry sin t), so
// that t grows counterclockwise on the page; the arc runs counterclockwise
// from where the ray to (x3, y3) crosses it to where the ray to (x4, y4)
// does, the whole ellipse when the two rays are one.
#include <vector>

namespace platform {

struct CurvePoint {
    double x = 0;
    double y = 0;
};

// One cubic piece: two control points and its end.
struct CurvePiece {
    CurvePoint control1;
    CurvePoint control2;
    CurvePoint end;
};

struct ArcCurves {
    CurvePoint start;
    std::vector<CurvePiece> pieces;
};

// The arc in pieces of at most `largestPiece` radians, and more of them
// while a piece would stray further than `tolerance` dots from the ellipse.
// The ends of every piece are the ellipse's own points.
ArcCurves CurvesOfArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                      double largestPiece, double tolerance);

} // namespace platform
