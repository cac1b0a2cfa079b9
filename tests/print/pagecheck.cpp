#include "tests/print/pagecheck.h"

#include <cmath>
#include <sstream>

namespace print_tests {

namespace {

using sheet::CanvasCall;
using testing_support::PdfPage;
using testing_support::PdfPath;
using testing_support::PdfPoint;
using testing_support::PdfSegment;

constexpr double kLineTolerance = 1e-6;
// Where an arc starts and ends, and how far its pieces' ends may stray from
// the ellipse: well below a printer dot.
constexpr double kArcTolerance = 0.01;
// How far, in degrees, an arc's turn about its centre may differ from the
// turn between its two rays: a hundredth of a dot on the smallest radius.
constexpr double kTurnTolerance = 0.1;
constexpr double kPi = 3.14159265358979323846;

bool Near(PdfPoint p, double x, double y, double tolerance) {
    return std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance;
}

struct Ellipse {
    double cx, cy, rx, ry;
    explicit Ellipse(const CanvasCall& arc)
        : cx((arc.a[0] + arc.a[2]) / 2.0), cy((arc.a[1] + arc.a[3]) / 2.0),
          rx(std::abs(arc.a[2] - arc.a[0]) / 2.0), ry(std::abs(arc.a[3] - arc.a[1]) / 2.0) {}
    // Where the ray from the centre through (px, py) crosses the ellipse.
    PdfPoint Crossing(int px, int py) const {
        const double dx = px - cx, dy = py - cy;
        const double t = 1.0 / std::sqrt((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry));
        return {cx + t * dx, cy + t * dy};
    }
    // The angle of p about the centre, counterclockwise on the page, in degrees.
    double AngleOf(double x, double y) const { return std::atan2(cy - y, x - cx) * 180 / kPi; }
    double Deviation(PdfPoint p) const {
        const double u = (p.x - cx) / rx, v = (p.y - cy) / ry;
        return std::abs(std::sqrt(u * u + v * v) - 1.0) * std::max(rx, ry);
    }
};

std::string Describe(const PdfPath& path) {
    std::ostringstream os;
    for (const PdfSegment& s : path.segments)
        os << "mlch"[s.op] << "(" << s.End().x << ", " << s.End().y << ") ";
    return os.str();
}

::testing::AssertionResult LineMatches(const PdfPath& path, int fromX, int fromY,
                                       const CanvasCall& line) {
    const auto& s = path.segments;
    if (s.size() == 2 && s[0].op == PdfSegment::Move && s[1].op == PdfSegment::Line &&
        Near(s[0].p[0], fromX, fromY, kLineTolerance) &&
        Near(s[1].p[0], line.a[0], line.a[1], kLineTolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "from (" << fromX << ", " << fromY << ") " << line << " drawn as " << Describe(path);
}

::testing::AssertionResult ArcMatches(const PdfPath& path, const CanvasCall& arc) {
    const Ellipse e(arc);
    const auto& s = path.segments;
    const PdfPoint from = e.Crossing(arc.a[4], arc.a[5]);
    const PdfPoint to = e.Crossing(arc.a[6], arc.a[7]);
    bool ok = s.size() >= 2 && s.front().op == PdfSegment::Move &&
              Near(s.front().p[0], from.x, from.y, kArcTolerance) &&
              Near(s.back().End(), to.x, to.y, kArcTolerance);
    // The turn from one piece's end to the next, each piece well under half
    // a turn, adds up to the arc's own: counterclockwise from the first ray
    // to the second, all the way round when they are equal.
    double turn = 0;
    for (std::size_t i = 1; ok && i < s.size(); ++i) {
        ok = s[i].op == PdfSegment::Curve && e.Deviation(s[i].End()) <= kArcTolerance;
        turn += std::remainder(e.AngleOf(s[i].End().x, s[i].End().y) -
                                   e.AngleOf(s[i - 1].End().x, s[i - 1].End().y),
                               360.0);
    }
    double wanted =
        std::fmod(e.AngleOf(arc.a[6], arc.a[7]) - e.AngleOf(arc.a[4], arc.a[5]) + 720, 360.0);
    if (wanted < 1e-9)
        wanted = 360;
    if (ok && std::abs(turn - wanted) > kTurnTolerance)
        return ::testing::AssertionFailure()
               << arc << " turns " << turn << " degrees counterclockwise, not " << wanted;
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << arc << " drawn as " << Describe(path);
}

} // namespace

::testing::AssertionResult PageDrawsCalls(const PdfPage& page,
                                          const std::vector<CanvasCall>& calls) {
    std::size_t next = 0;
    int curX = 0, curY = 0;
    for (const CanvasCall& call : calls) {
        if (call.op == CanvasCall::MoveTo) {
            curX = call.a[0];
            curY = call.a[1];
            continue;
        }
        if (next == page.paths.size())
            return ::testing::AssertionFailure()
                   << "the page ends after " << next << " paths; next call " << call;
        const PdfPath& path = page.paths[next++];
        if (!path.stroked || path.filled)
            return ::testing::AssertionFailure() << "path " << next << " is not a bare stroke";
        const auto match = call.op == CanvasCall::Arc ? ArcMatches(path, call)
                                                      : LineMatches(path, curX, curY, call);
        if (!match)
            return ::testing::AssertionFailure() << "path " << next << ": " << match.message();
        if (call.op == CanvasCall::LineTo) {
            curX = call.a[0];
            curY = call.a[1];
        }
    }
    if (next != page.paths.size())
        return ::testing::AssertionFailure()
               << "the page has " << page.paths.size() - next << " paths more than the calls";
    return ::testing::AssertionSuccess();
}

} // namespace print_tests
