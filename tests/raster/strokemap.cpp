/*
 * Breaks recorded canvas calls into straight segments and measures how far points lie from them.
 * The constructor follows the calls in order, then lists each segment's index in the grid cells
 * near it. Distance reads one cell of that grid, so its reach is capped, while Band goes through
 * the segments themselves and has no cap.
 */
#include "tests/raster/strokemap.h"

#include "tests/support/arcellipse.h"

#include <algorithm>
#include <cmath>

namespace raster_tests {

namespace {

// Rounds down, not toward zero, so that -1 with cells of 16 falls in cell -1 and not in cell 0.
int CellOf(double v, int cell) {
    return static_cast<int>(std::floor(v / cell));
}

} // namespace

// Projects p onto the segment and clamps to its ends: from (0, 0) to (10, 0), p at (13, 4) gives t
// = 1.3, clamped to 1, and a distance of 5. A segment of no length measures to its point a.
double DistanceToSegment(Point p, const Segment& s) {
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

StrokeMap::StrokeMap(const std::vector<sheet::CanvasCall>& calls) {
    Point at;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const sheet::CanvasCall& c = calls[i];
        const int call = static_cast<int>(i);
        if (c.op == sheet::CanvasCall::MoveTo) {
            at = {double(c.a[0]), double(c.a[1])};
        } else if (c.op == sheet::CanvasCall::LineTo) {
            const Point to{double(c.a[0]), double(c.a[1])};
            Add(at, to, call, false);
            at = to;
        } else {
            // An arc leaves `at` alone, so a line after it starts from the last move or line.
            const testing_support::ArcEllipse e(c);
            const double start = e.StartParameter();
            const double sweep = e.ParameterSweep();
            // The point moves at most the larger radius per unit of the parameter, which holds
            // chords to a dot: a full circle of radius 600 gets 3770.
            const int chords = std::max(8, static_cast<int>(std::ceil(sweep * e.LargerRadius())));
            auto point = [&](int k) {
                const testing_support::PdfPoint p = e.At(start + sweep * k / chords);
                return Point{p.x, p.y};
            };
            for (int k = 0; k < chords; ++k)
                Add(point(k), point(k + 1), call, true);
        }
    }
    // The cells: every segment listed in each cell within kCell of it.
    if (segments_.empty())
        return;
    double minX = segments_[0].a.x, maxX = minX, minY = segments_[0].a.y, maxY = minY;
    for (const Segment& s : segments_)
        for (const Point& p : {s.a, s.b}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // A spare cell on each side takes the segments listed one cell beyond their own box: x from 0
    // to 40 gives columns -1 to 3, so 5.
    minCellX_ = CellOf(minX, kCell) - 1;
    minCellY_ = CellOf(minY, kCell) - 1;
    cellsX_ = CellOf(maxX, kCell) + 2 - minCellX_;
    cellsY_ = CellOf(maxY, kCell) + 2 - minCellY_;
    cells_.assign(std::size_t(cellsX_) * std::size_t(cellsY_), {});
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const int x0 = CellOf(std::min(s.a.x, s.b.x), kCell) - 1;
        const int x1 = CellOf(std::max(s.a.x, s.b.x), kCell) + 1;
        const int y0 = CellOf(std::min(s.a.y, s.b.y), kCell) - 1;
        const int y1 = CellOf(std::max(s.a.y, s.b.y), kCell) + 1;
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                const Point centre{(cx + 0.5) * kCell, (cy + 0.5) * kCell};
                // A cell's corner is about 11.3 dots from its centre, so a segment within 8 dots
                // of any point in the cell is within 19.3 of the centre, under the limit of 24.
                if (DistanceToSegment(centre, s) <= 1.5 * kCell)
                    Cell(cx, cy).push_back(static_cast<int>(i));
            }
    }
}

void StrokeMap::Add(Point a, Point b, int call, bool curved) {
    segments_.push_back({a, b, call, curved});
}

std::vector<int>& StrokeMap::Cell(int cx, int cy) {
    return cells_[std::size_t(cy - minCellY_) * std::size_t(cellsX_) + std::size_t(cx - minCellX_)];
}

double StrokeMap::Distance(Point p, double reach,
                           const std::function<bool(const Segment&)>& counts) const {
    // A cell lists every segment within kCell / 2 of any of its points.
    reach = std::min(reach, kCell / 2.0);
    const int cx = CellOf(p.x, kCell) - minCellX_;
    const int cy = CellOf(p.y, kCell) - minCellY_;
    // Past the spare cells no segment is within reach. A map without segments has no cells and
    // also ends here.
    if (cx < 0 || cy < 0 || cx >= cellsX_ || cy >= cellsY_)
        return reach;
    double best = reach;
    for (int i : cells_[std::size_t(cy) * std::size_t(cellsX_) + std::size_t(cx)]) {
        const Segment& s = segments_[std::size_t(i)];
        if (counts && !counts(s))
            continue;
        best = std::min(best, DistanceToSegment(p, s));
    }
    return best;
}

std::vector<std::uint8_t> StrokeMap::Band(int width, int height, double lineReach,
                                          double curveReach) const {
    std::vector<std::uint8_t> band(std::size_t(width) * std::size_t(height), 0);
    for (const Segment& s : segments_) {
        const double reach = s.curved ? curveReach : lineReach;
        // Rounds outward, then lets the distance decide: an upright line at x = 10 with a reach of
        // 1 tries columns 9 to 11 and flags 9 and 10.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - reach)));
        const int x1 =
            std::min(width - 1, static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - reach)));
        const int y1 =
            std::min(height - 1, static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + reach)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::uint8_t& flag = band[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                if (!flag && DistanceToSegment({x + 0.5, y + 0.5}, s) <= reach)
                    flag = 1;
            }
    }
    return band;
}

} // namespace raster_tests
