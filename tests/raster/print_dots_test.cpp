// Print, down to the dots: the real window prints on a private CUPS queue
// whose driver is CUPS's own filters (pdftopdf, then Ghostscript's raster
// device, as most Linux printers print), and the bitmap that would reach
// the printer is read back and measured against the sheet's canvas calls.
#include "tests/print/printwindow.h"
#include "tests/raster/strokemap.h"
#include "tests/support/rasterstream.h"

#include "sheet/marks.h"
#include "ui/updown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using print_tests::PrintWindow;
using print_tests::SheetCalls;
using print_tests::TestPrinter;
using raster_tests::Point;
using raster_tests::Segment;
using raster_tests::StrokeMap;
using testing_support::RasterPage;

// A raster queue and what its driver says of the page: the printable area
// in dots and where it starts on the sheet, in points.
struct RasterPrinter {
    TestPrinter printer;
    int width;
    int height;
    double left;
    double top;
    unsigned bitsPerDot;
};

const RasterPrinter kRaster600{
    {"Raster600", "raster600.ppd", 600, 150, 100}, 4770, 6260, 18, 12, 1};
const RasterPrinter kRaster300{
    {"Raster300", "raster300.ppd", 300, 60, 90}, 2450, 3130, 14.4, 21.6, 8};

// The two-dot pen covers one dot on each side of a centre line that runs
// along dot edges; a dot that it only touches is inked too, so no inked
// dot's centre lies farther than a dot and half a dot's diagonal from it.
// Ghostscript follows a curve by chords that stray up to half a dot more.
constexpr double kPenHalf = 1.0;
constexpr double kInkReach = kPenHalf + 0.75;
constexpr double kCurveInkReach = kInkReach + 0.5;
// Probes of a stroke stay this far from every other stroke.
constexpr double kClear = 6.0;
// The punch hole's radius in dots, at every resolution.
constexpr double kHoleRadius = 31.0;

// The inked dots of a one-colour page.
class Dots {
  public:
    explicit Dots(const RasterPage& page)
        : width(int(page.width)), height(int(page.height)),
          ink_(std::size_t(width) * std::size_t(height)) {
        for (unsigned y = 0; y < page.height; ++y)
            for (unsigned x = 0; x < page.width; ++x) {
                const double ink = page.Ink(x, y);
                if (ink > 0 && ink < 1)
                    ++partial;
                ink_[std::size_t(y) * std::size_t(width) + x] = ink > 0;
            }
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool At(int x, int y) const {
        return Inside(x, y) && ink_[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }

    const int width;
    const int height;
    int partial = 0; // dots of some ink but not full: anti-aliasing

  private:
    std::vector<std::uint8_t> ink_;
};

bool Same(Point a, Point b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

// Straight edges along dot rows or columns: across each, at every dot
// along it clear of other strokes, the inked dots must be exactly the two
// on either side of its centre line, less those off the bitmap.
struct EdgeWidths {
    std::map<int, int> interior; // dots across -> probes, where both dots lie on the bitmap
    int probes = 0;
    std::vector<std::string> faults;
};

EdgeWidths MeasureStraightEdges(const Dots& dots, const StrokeMap& map) {
    EdgeWidths result;
    for (const Segment& s : map.Segments()) {
        const bool across = s.a.y == s.b.y; // horizontal
        const bool down = s.a.x == s.b.x;
        if (across == down)
            continue;
        const int line = int(across ? s.a.y : s.a.x);
        const int from = int(std::min(across ? s.a.x : s.a.y, across ? s.b.x : s.b.y));
        const int to = int(std::max(across ? s.a.x : s.a.y, across ? s.b.x : s.b.y));
        auto sameLine = [&](const Segment& o) {
            return across ? o.a.y == line && o.b.y == line : o.a.x == line && o.b.x == line;
        };
        for (int along = from + 4; along < to - 4; ++along) {
            const Point probe =
                across ? Point{along + 0.5, double(line)} : Point{double(line), along + 0.5};
            if (map.Distance(probe, kClear, [&](const Segment& o) { return !sameLine(o); }) <
                kClear)
                continue;
            auto inked = [&](int off) {
                return across ? dots.At(along, line + off) : dots.At(line + off, along);
            };
            auto inside = [&](int off) {
                return across ? dots.Inside(along, line + off) : dots.Inside(line + off, along);
            };
            if (!inside(-1) && !inside(0))
                continue;
            ++result.probes;
            int count = 0;
            bool exact = true;
            for (int off = -4; off <= 3; ++off) {
                count += inked(off);
                const bool expected = (off == -1 || off == 0) && inside(off);
                exact = exact && inked(off) == expected;
            }
            if (inside(-1) && inside(0))
                ++result.interior[count];
            if (!exact && result.faults.size() < 5) {
                std::ostringstream os;
                os << (across ? "row " : "column ") << line << " at " << along << ": " << count
                   << " dots inked across, not dots " << line - 1 << " and " << line
                   << " (those of them on the bitmap)";
                result.faults.push_back(os.str());
            }
        }
    }
    return result;
}

std::string Histogram(const std::map<int, int>& widths) {
    std::ostringstream os;
    for (const auto& [dotsAcross, probes] : widths)
        os << " " << probes << " probes " << dotsAcross << " dots wide;";
    return os.str();
}

// The tip of a tag, where its two slanted edges meet, found from the dots:
// each edge's centre line fitted through the middles of its inked runs,
// column by column, and the two lines crossed.
::testing::AssertionResult TipLiesAt(const Dots& dots, const StrokeMap& map, Point tip) {
    std::vector<const Segment*> edges;
    for (const Segment& s : map.Segments())
        if ((Same(s.a, tip) || Same(s.b, tip)) && s.a.x != s.b.x && s.a.y != s.b.y)
            edges.push_back(&s);
    if (edges.size() != 2)
        return ::testing::AssertionFailure() << edges.size() << " slanted edges end at the tip";
    double m[2], q[2];
    for (int e = 0; e < 2; ++e) {
        const Segment& s = *edges[std::size_t(e)];
        const Point far = Same(s.a, tip) ? s.b : s.a;
        const double slope = (tip.y - far.y) / (tip.x - far.x);
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int c = int(far.x) + 8; c < int(tip.x) - 8; ++c) {
            const double x = c + 0.5;
            const double y = far.y + slope * (x - far.x);
            if (map.Distance({x, y}, kClear, [&](const Segment& o) { return o.call != s.call; }) <
                kClear)
                continue;
            double rows = 0, sum = 0;
            for (int r = int(std::floor(y)) - 4; r <= int(std::floor(y)) + 4; ++r)
                if (dots.At(c, r)) {
                    rows += 1;
                    sum += r + 0.5;
                }
            if (rows == 0)
                return ::testing::AssertionFailure()
                       << "no ink in column " << c << " near row " << y << " of the edge";
            n += 1;
            sx += x;
            sy += sum / rows;
            sxx += x * x;
            sxy += x * sum / rows;
        }
        if (n < 10)
            return ::testing::AssertionFailure() << "too little of an edge to measure";
        m[e] = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        q[e] = (sy - m[e] * sx) / n;
    }
    const double x = (q[1] - q[0]) / (m[0] - m[1]);
    const double y = m[0] * x + q[0];
    if (std::abs(x - tip.x) > 0.5 || std::abs(y - tip.y) > 0.5)
        return ::testing::AssertionFailure() << "the edges meet at (" << x << ", " << y
                                             << "), not at (" << tip.x << ", " << tip.y << ")";
    return ::testing::AssertionSuccess();
}

// A punch hole drawn in `box`: a closed ring on the circle of radius 31
// about the box's centre, and no ink beside it.
::testing::AssertionResult RingAround(const Dots& dots, const sheet::Box& box) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double n = 0, sumX = 0, sumY = 0, sumR = 0;
    for (int y = box.top - 4; y <= box.bottom + 4; ++y)
        for (int x = box.left - 4; x <= box.right + 4; ++x) {
            if (!dots.At(x, y))
                continue;
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (std::abs(r - kHoleRadius) > kInkReach)
                return ::testing::AssertionFailure()
                       << "dot (" << x << ", " << y << ") lies " << r << " from the centre";
            n += 1;
            sumX += x + 0.5;
            sumY += y + 0.5;
            sumR += r;
        }
    for (int degree = 0; degree < 360; ++degree) {
        const double t = degree * 3.14159265358979323846 / 180;
        const int x = int(std::floor(cx + kHoleRadius * std::cos(t)));
        const int y = int(std::floor(cy - kHoleRadius * std::sin(t)));
        if (!dots.At(x, y))
            return ::testing::AssertionFailure() << "the ring is open at " << degree << " degrees";
    }
    const double across = 2 * sumR / n;
    if (std::abs(sumX / n - cx) > 0.5 || std::abs(sumY / n - cy) > 0.5 ||
        std::abs(across - 2 * kHoleRadius) > 0.5)
        return ::testing::AssertionFailure()
               << "a ring " << across << " dots across about (" << sumX / n << ", " << sumY / n
               << "), not 62 about (" << cx << ", " << cy << ")";
    return ::testing::AssertionSuccess();
}

// The pieces of ink whose extent is that of a punch hole, 62 dots and a
// pen's width, 8-connected.
int CountRings(const Dots& dots) {
    std::vector<std::uint8_t> seen(std::size_t(dots.width) * std::size_t(dots.height), 0);
    auto index = [&](int x, int y) {
        return std::size_t(y) * std::size_t(dots.width) + std::size_t(x);
    };
    int rings = 0;
    std::vector<std::pair<int, int>> todo;
    for (int y0 = 0; y0 < dots.height; ++y0)
        for (int x0 = 0; x0 < dots.width; ++x0) {
            if (!dots.At(x0, y0) || seen[index(x0, y0)])
                continue;
            int minX = x0, maxX = x0, minY = y0, maxY = y0;
            seen[index(x0, y0)] = 1;
            todo.assign(1, {x0, y0});
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dots.At(x + dx, y + dy) && !seen[index(x + dx, y + dy)]) {
                            seen[index(x + dx, y + dy)] = 1;
                            todo.emplace_back(x + dx, y + dy);
                        }
            }
            const int w = maxX - minX + 1, h = maxY - minY + 1;
            if (w >= 60 && w <= 68 && h >= 60 && h <= 68)
                ++rings;
        }
    return rings;
}

struct DotsCase {
    const RasterPrinter* printer;
    int widthSteps;
    int kindIndex;
    sheet::Kind kind;
    const char* name;
};

void PrintTo(const DotsCase& c, std::ostream* os) {
    *os << c.printer->printer.queue << ", " << c.widthSteps << " steps, " << c.name;
}

class PrintedDots : public ::testing::TestWithParam<DotsCase> {};

TEST_P(PrintedDots, EveryStrokeLiesOnItsDotsWithTheTwoDotPen) {
    const DotsCase& k = GetParam();
    const RasterPrinter& p = *k.printer;
    PrintWindow run({p.printer});
    run.MoveWidth(k.widthSteps - 32);
    run.ChooseKind(k.kindIndex);
    run.ClickPrint();
    ASSERT_TRUE(run.boxes().texts().empty());
    ASSERT_EQ(run.cups().WaitForJob(run.LastJobId()), 9)
        << "the job completes; the scheduler's log:\n"
        << run.cups().ErrorLog();
    const std::vector<RasterPage> pages =
        testing_support::ReadRasterStream(run.cups().ReadCapture(p.printer.queue));
    ASSERT_EQ(pages.size(), 1u) << "one page per print";
    const RasterPage& page = pages[0];

    // The bitmap is the printable area, no more: its dot (0, 0) is the
    // area's top-left corner, `left` points from the sheet's left edge and
    // `top` points below its top edge.
    EXPECT_EQ(page.resolutionX, unsigned(p.printer.dpi));
    EXPECT_EQ(page.resolutionY, unsigned(p.printer.dpi));
    EXPECT_EQ(page.bitsPerColor, p.bitsPerDot);
    ASSERT_EQ(page.width, unsigned(p.width));
    ASSERT_EQ(page.height, unsigned(p.height));
    EXPECT_NEAR(page.cupsImagingBBox[0], p.left, 0.01);
    EXPECT_NEAR(page.cupsPageSize[1] - page.cupsImagingBBox[3], p.top, 0.01);

    const Dots dots(page);
    EXPECT_EQ(dots.partial, 0) << "every inked dot gets full ink: no anti-aliasing";

    const measure::TagDims dims = measure::PrintDims(
        run.window().WUpDown->Position(), run.window().HUpDown->Position(), p.printer.dpi);
    const std::vector<sheet::CanvasCall> calls =
        SheetCalls(k.kind, dims, p.width, p.height, true, true);
    const StrokeMap map(calls);
    const int columns = p.width / dims.L;
    const int rows = p.height / dims.W;

    // No ink away from the strokes.
    const std::vector<std::uint8_t> band = map.Band(p.width, p.height, kInkReach, kCurveInkReach);
    int stray = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (dots.At(x, y) && !band[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]) {
                if (stray++ == 0)
                    ADD_FAILURE() << "dot (" << x << ", " << y
                                  << ") is inked away from the strokes";
            }
    EXPECT_EQ(stray, 0) << "dots inked away from the strokes";

    // The straight edges, the first tag's left and top edges among them.
    const EdgeWidths edges = MeasureStraightEdges(dots, map);
    if (!edges.interior.empty())
        std::cout << "[ measured ] straight edges:" << Histogram(edges.interior) << "\n";
    EXPECT_TRUE(edges.faults.empty()) << edges.faults.size() << " or more probes off:\n  "
                                      << (edges.faults.empty() ? "" : edges.faults[0])
                                      << "\n  measured:" << Histogram(edges.interior);
    if (k.kind != sheet::Kind::Oval) {
        EXPECT_GT(edges.probes, 1000) << "straight edges were measured";
    }

    // The first tag in the area starts on the area's first dots: its left
    // edge inks column 0 and its top edge row 0 (their other dots fall off
    // the area, as the probes of the straight edges require).
    bool column0 = false, row0 = false;
    for (int y = 1; y < dims.W - 1; ++y)
        column0 = column0 || dots.At(0, y);
    for (int x = 1; x < dims.L - 1; ++x)
        row0 = row0 || dots.At(x, 0);
    EXPECT_TRUE(column0) << "the first tag's left edge is on the area's first column";
    EXPECT_TRUE(row0) << "the first tag's top edge is on the area's first row";

    // Each tag wholly on the bitmap (an "Oval/Circle" column's row above
    // the area lies off it): its tip and its punch hole.
    int tips = 0;
    for (int c = 0; c < columns; ++c)
        for (int y = 0; y + dims.W <= p.height; y += dims.W) {
            const int x = c * dims.L;
            const Point tip{double(x + dims.L), double(y + dims.W / 2)};
            EXPECT_TRUE(TipLiesAt(dots, map, tip)) << "tag at (" << x << ", " << y << ")";
            ++tips;
            const sheet::Box box = sheet::PunchHoleBox(x, y, dims.W, dims.L, dims.D);
            EXPECT_TRUE(RingAround(dots, box))
                << "punch hole of the tag at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(tips, columns * rows);
    EXPECT_EQ(CountRings(dots), columns * rows) << "punch holes found on the bitmap";
}

INSTANTIATE_TEST_SUITE_P(
    Queues, PrintedDots,
    ::testing::Values(DotsCase{&kRaster600, 32, 0, sheet::Kind::Rectangle, "Rectangle"},
                      DotsCase{&kRaster600, 32, 1, sheet::Kind::Rounded, "Rounded"},
                      DotsCase{&kRaster600, 24, 2, sheet::Kind::Oval, "Oval"},
                      DotsCase{&kRaster300, 32, 0, sheet::Kind::Rectangle, "Rectangle"},
                      DotsCase{&kRaster300, 36, 1, sheet::Kind::Rounded, "Rounded"},
                      DotsCase{&kRaster300, 30, 2, sheet::Kind::Oval, "Oval"}),
    [](const ::testing::TestParamInfo<DotsCase>& c) {
        return std::string(c.param.printer->printer.queue) + "_" +
               std::to_string(c.param.widthSteps) + "_" + c.param.name;
    });

} // namespace
