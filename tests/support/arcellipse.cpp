/*
 * Works out where an arc call's ellipse runs and how closely a drawn path follows it. The
 * constructor reduces the call's box to a centre and two radii, from which the other methods
 * start. Two kinds of angle are in use and must not be mixed: AngleOf, Sweep and Trace take
 * degrees as seen from the centre, while At, StartParameter and ParameterSweep take the ellipse's
 * parameter in radians.
 */
#include "tests/support/arcellipse.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

constexpr double kPi = 3.14159265358979323846;

PdfPoint Bezier(PdfPoint a, PdfPoint b, PdfPoint c, PdfPoint d, double t) {
    const double s = 1 - t;
    return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
            s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

} // namespace

// Halving as doubles keeps half dots: a box from 112 to 487 has its centre at 299.5 and a radius
// of 187.5.
ArcEllipse::ArcEllipse(const sheet::CanvasCall& arc)
    : arc_(arc), cx_((arc.a[0] + arc.a[2]) / 2.0), cy_((arc.a[1] + arc.a[3]) / 2.0),
      rx_(std::abs(arc.a[2] - arc.a[0]) / 2.0), ry_(std::abs(arc.a[3] - arc.a[1]) / 2.0) {}

PdfPoint ArcEllipse::Crossing(int px, int py) const {
    const double dx = px - cx_, dy = py - cy_;
    const double s = 1 / std::sqrt(dx * dx / (rx_ * rx_) + dy * dy / (ry_ * ry_));
    return {cx_ + s * dx, cy_ + s * dy};
}

double ArcEllipse::Sweep() const {
    const double from = AngleOf({double(arc_.a[4]), double(arc_.a[5])});
    const double to = AngleOf({double(arc_.a[6]), double(arc_.a[7])});
    // Adding 720 keeps the value positive for fmod: from 170 to -170 is -340, then 380, then 20.
    const double sweep = std::fmod(to - from + 720, 360);
    return sweep < 1e-9 ? 360 : sweep;
}

PdfPoint ArcEllipse::At(double t) const {
    return {cx_ + rx_ * std::cos(t), cy_ - ry_ * std::sin(t)};
}

// A ray through (px, py) at the angle phi crosses the ellipse where
// tan t = (rx / ry) tan phi.
double ArcEllipse::StartParameter() const {
    // Multiplying by the radii instead of dividing lets atan2 keep the quadrant, and a vertical
    // ray needs no special case.
    return std::atan2(rx_ * (cy_ - arc_.a[5]), ry_ * (arc_.a[4] - cx_));
}

double ArcEllipse::ParameterSweep() const {
    const double end = std::atan2(rx_ * (cy_ - arc_.a[7]), ry_ * (arc_.a[6] - cx_));
    const double sweep = end - StartParameter();
    return sweep <= 0 ? sweep + 2 * kPi : sweep;
}

double ArcEllipse::LargerRadius() const {
    return std::max(rx_, ry_);
}

double ArcEllipse::AngleOf(PdfPoint p) const {
    return std::atan2(cy_ - p.y, p.x - cx_) * 180 / kPi;
}

// Exact for a circle, an estimate otherwise: with radii 10 and 5, a point one dot beyond the end
// of the short axis gives 2.
double ArcEllipse::Off(PdfPoint p) const {
    const double u = (p.x - cx_) / rx_, v = (p.y - cy_) / ry_;
    return std::abs(std::sqrt(u * u + v * v) - 1) * std::max(rx_, ry_);
}

ArcTrace ArcEllipse::Trace(const PdfPath& path) const {
    ArcTrace trace;
    if (path.segments.empty())
        return trace;
    PdfPoint last = path.segments.front().End();
    double lastAngle = AngleOf(last);
    for (std::size_t i = 1; i < path.segments.size(); ++i) {
        const PdfSegment& s = path.segments[i];
        trace.curves = trace.curves && s.op == PdfSegment::Curve;
        // Each piece is well under half a turn, so steps of an eighth of it
        // never pass the opposite side unnoticed.
        for (int k = 1; k <= 8; ++k) {
            const PdfPoint p =
                s.op == PdfSegment::Curve ? Bezier(last, s.p[0], s.p[1], s.p[2], k / 8.0) : s.End();
            const double angle = AngleOf(p);
            // Takes the short way round, so a step from 179 to -179 degrees adds 2 and not -358;
            // clockwise steps subtract.
            trace.sweep += std::remainder(angle - lastAngle, 360.0);
            trace.off = std::max(trace.off, Off(p));
            trace.left = std::min(trace.left, p.x);
            trace.right = std::max(trace.right, p.x);
            lastAngle = angle;
        }
        last = s.End();
    }
    return trace;
}

} // namespace testing_support
