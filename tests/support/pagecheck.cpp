#include "tests/support/pagecheck.h"

#include "tests/support/arcellipse.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace testing_support {

namespace {

using sheet::CanvasCall;

// Where an arc starts and ends, and how far its pieces' ends may stray from
// the ellipse: what the file's digits leave of a dot.
constexpr double kArcTolerance = 0.01;
// How far the curves between those ends may stray: a cubic piece of at most
// 45 degrees keeps within 0.001 % of the radius, 0.05 dots at 4800.
constexpr double kCurveTolerance = 0.05;

// How far, in degrees, an arc's turn about its centre may differ from the
// turn between its two rays: as far as its two ends may lie from the rays'
// crossings, seen from the centre at the smaller radius. A writer that
// states a hundredth of a dot turns a punch hole's arc by some hundredths
// of a degree more or less.
double TurnTolerance(const CanvasCall& arc) {
    constexpr double kDegreesPerRadian = 57.29577951308232;
    const double radius =
        std::min(std::abs(arc.a[2] - arc.a[0]), std::abs(arc.a[3] - arc.a[1])) / 2.0;
    return 2 * std::atan(std::sqrt(2.0) * kArcTolerance / radius) * kDegreesPerRadian;
}

bool Near(PdfPoint p, PdfPoint q, double tolerance) {
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance;
}

std::string Describe(const PdfPath& path) {
    std::ostringstream os;
    for (const PdfSegment& s : path.segments)
        os << "mlch"[s.op] << "(" << s.End().x << ", " << s.End().y << ") ";
    return os.str();
}

::testing::AssertionResult LineMatches(const PdfPath& path, PdfPoint from, const CanvasCall& line,
                                       double tolerance) {
    const auto& s = path.segments;
    if (s.size() == 2 && s[0].op == PdfSegment::Move && s[1].op == PdfSegment::Line &&
        Near(s[0].p[0], from, tolerance) &&
        Near(s[1].p[0], {double(line.a[0]), double(line.a[1])}, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "from (" << from.x << ", " << from.y << ") " << line
                                         << " drawn as " << Describe(path);
}

::testing::AssertionResult ArcMatches(const PdfPath& path, const CanvasCall& arc) {
    const ArcEllipse e(arc);
    const auto& s = path.segments;
    bool ok = s.size() >= 2 && s.front().op == PdfSegment::Move &&
              Near(s.front().p[0], e.Start(), kArcTolerance) &&
              Near(s.back().End(), e.End(), kArcTolerance);
    for (std::size_t i = 1; ok && i < s.size(); ++i)
        ok = e.Off(s[i].End()) <= kArcTolerance;
    if (!ok)
        return ::testing::AssertionFailure() << arc << " drawn as " << Describe(path);
    const ArcTrace trace = e.Trace(path);
    if (!trace.curves)
        return ::testing::AssertionFailure() << arc << " drawn as " << Describe(path);
    if (trace.off > kCurveTolerance)
        return ::testing::AssertionFailure()
               << arc << " strays " << trace.off << " dots from its ellipse";
    if (std::abs(trace.sweep - e.Sweep()) > TurnTolerance(arc))
        return ::testing::AssertionFailure()
               << arc << " turns " << trace.sweep << " degrees counterclockwise, not " << e.Sweep();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult PageDrawsCalls(const PdfPage& page, const std::vector<CanvasCall>& calls,
                                          double lineTolerance) {
    std::size_t next = 0;
    PdfPoint current;
    for (const CanvasCall& call : calls) {
        if (call.op == CanvasCall::MoveTo) {
            current = {double(call.a[0]), double(call.a[1])};
            continue;
        }
        if (next == page.paths.size())
            return ::testing::AssertionFailure()
                   << "the page ends after " << next << " paths; next call " << call;
        const PdfPath& path = page.paths[next++];
        if (!path.stroked || path.filled)
            return ::testing::AssertionFailure() << "path " << next << " is not a bare stroke";
        const auto match = call.op == CanvasCall::Arc
                               ? ArcMatches(path, call)
                               : LineMatches(path, current, call, lineTolerance);
        if (!match)
            return ::testing::AssertionFailure() << "path " << next << ": " << match.message();
        if (call.op == CanvasCall::LineTo)
            current = {double(call.a[0]), double(call.a[1])};
    }
    if (next != page.paths.size())
        return ::testing::AssertionFailure()
               << "the page has " << page.paths.size() - next << " paths more than the calls";
    return ::testing::AssertionSuccess();
}

void ExpectTwoDotPen(const PdfPath& path, std::uint32_t rgb, double tolerance) {
    EXPECT_NEAR(path.lineWidth, 2, tolerance) << "pen width in dots";
    EXPECT_EQ(path.lineCap, 1) << "round ends";
    EXPECT_EQ(path.lineJoin, 1) << "round joins";
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(path.strokeRgb[i], ((rgb >> (16 - 8 * i)) & 0xffu) / 255.0, tolerance)
            << "colour component " << i;
}

} // namespace testing_support
