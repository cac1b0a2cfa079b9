#include "platform/pdf/arccurves.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far the usual cubic piece of `angle` radians strays from its unit
// circle at most: 2/27 sin^6(angle/4) / cos^2(angle/4).
double PieceError(double angle) {
    const double s = std::sin(angle / 4), c = std::cos(angle / 4);
    return 2.0 / 27.0 * std::pow(s, 6) / (c * c);
}

} // namespace

ArcCurves CurvesOfArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                      double largestPiece, double tolerance) {
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    // A ray's angle phi crosses the ellipse where tan t = (rx / ry) tan phi.
    const double start = std::atan2(rx * (cy - y3), ry * (x3 - cx));
    double sweep = std::atan2(rx * (cy - y4), ry * (x4 - cx)) - start;
    if (sweep <= 0.0)
        sweep += 2 * kPi; // counterclockwise; equal rays give the whole ellipse
    const double radius = std::max(std::abs(rx), std::abs(ry));
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / largestPiece - 1e-9)));
    while (radius * PieceError(sweep / pieces) > tolerance)
        ++pieces;
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    // The point at t, moved `ahead` times its tangent.
    auto at = [&](double t, double ahead) {
        return CurvePoint{cx + rx * std::cos(t) - ahead * rx * std::sin(t),
                          cy - ry * std::sin(t) - ahead * ry * std::cos(t)};
    };
    ArcCurves curves;
    curves.start = at(start, 0);
    curves.pieces.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        const double ta = start + step * i;
        const double tb = i + 1 == pieces ? start + sweep : ta + step;
        curves.pieces.push_back(CurvePiece{at(ta, k), at(tb, -k), at(tb, 0)});
    }
    return curves;
}

} // namespace platform
