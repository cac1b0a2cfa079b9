#pragma once
// Where a print's strokes run: the centre lines of the lines and arcs that
// the sheet's canvas calls draw, in printer dots from the printable area's
// corner (dot (i, j) covers x from i to i + 1 and y from j to j + 1), for
// telling which dots of a bitmap a stroke may have inked.
//
// An arc is followed as the painter canvas draws it: the ellipse inscribed
// in its box, from the start ray's crossing counterclockwise on the page to
// the end ray's, in chords of at most a dot, which lie within a hundredth of
// a dot of the ellipse at the sizes of a sheet.
#include "core/recordingcanvas.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace raster_tests {

struct Point {
    double x = 0;
    double y = 0;
};

struct Segment {
    Point a;
    Point b;
    int call = 0;        // the index of the canvas call that drew it
    bool curved = false; // a chord of an arc
};

class StrokeMap {
  public:
    explicit StrokeMap(const std::vector<sheet::CanvasCall>& calls);

    const std::vector<Segment>& Segments() const { return segments_; }

    // The distance from (x, y) to the nearest centre line of the segments
    // that `counts` accepts (all when empty), looking no farther than
    // `reach` (at most 8 dots); beyond it, reach itself.
    double Distance(Point p, double reach,
                    const std::function<bool(const Segment&)>& counts = {}) const;

    // One flag a dot, line by line: whether the dot's centre lies within
    // `lineReach` of a line's centre line or `curveReach` of an arc's.
    std::vector<std::uint8_t> Band(int width, int height, double lineReach,
                                   double curveReach) const;

  private:
    void Add(Point a, Point b, int call, bool curved);
    std::vector<int>& Cell(int cx, int cy);

    std::vector<Segment> segments_;
    // Each cell of kCell by kCell dots lists the segments that pass within
    // kCell of it.
    static constexpr int kCell = 16;
    int minCellX_ = 0, minCellY_ = 0, cellsX_ = 0, cellsY_ = 0;
    std::vector<std::vector<int>> cells_;
};

double DistanceToSegment(Point p, const Segment& s);

} // namespace raster_tests
