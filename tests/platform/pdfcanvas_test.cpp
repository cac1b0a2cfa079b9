// The program's own PDF page read back through the tests' PDF reader: every
// line and arc of the canvas calls is on the page where the calls put it,
// lines chained from each MoveTo, arcs in pieces within 0.02 dot of their
// ellipse, with the pen and the clip of the printable area.
#include "core/recordingcanvas.h"
#include "measure/sizes.h"
#include "platform/pdf/pdfcanvas.h"
#include "platform/qt/paintercanvas.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"
#include "tests/support/pagecheck.h"
#include "tests/support/pdfpaths.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

using testing_support::PdfPage;
using testing_support::PdfPath;
using testing_support::PdfPoint;
using testing_support::PdfSegment;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfHundredth = 0.0051; // a coordinate's rounding, with the reader's own
constexpr double kCurveTolerance = 0.02;  // dots between a curve and its ellipse
constexpr double kExact = 1e-6;           // dots: the matrix's digits, mapped back and forth
constexpr platform::Rgb kColor = 0x336699;

// Letter, its printable area off the sheet's corner on both sides.
platform::PdfPageSetup Letter(int dpi) {
    return {612, 792, dpi, 0.25 * dpi, 0.375 * dpi, 8 * dpi, 10 * dpi};
}

sheet::SheetLayout Sheet(const platform::PdfPageSetup& setup, sheet::Kind kind, int widthSteps,
                         int openingSteps) {
    sheet::SheetLayout layout;
    layout.kind = kind;
    layout.dims = measure::PrintDims(widthSteps, openingSteps, setup.dpi);
    layout.radii = sheet::CornerRadiiFor(layout.dims.W, layout.dims.L);
    layout.pageWidth = setup.areaWidth;
    layout.pageHeight = setup.areaHeight;
    return layout;
}

struct Drawn {
    std::vector<sheet::CanvasCall> calls;
    PdfPage page; // its paths and clips in dots from the printable area's corner
    qint64 bytes = 0;
};

PdfPage ReadBack(const QByteArray& pdf, const platform::PdfPageSetup& setup) {
    QTemporaryDir dir;
    const QString file = dir.filePath("page.pdf");
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    const auto pages = testing_support::ReadPdfPaths(file.toStdString());
    EXPECT_EQ(pages.size(), 1u);
    PdfPage page = pages.at(0);
    for (auto* paths : {&page.paths, &page.clips})
        for (PdfPath& path : *paths)
            path = testing_support::InDots(path, page.height, setup.dpi / 72.0, setup.originX,
                                           setup.originY);
    return page;
}

// Records what `draw` does, then makes the same calls on a new page of
// `canvas`.
Drawn DrawOn(platform::PdfCanvas& canvas, const platform::PdfPageSetup& setup,
             const std::function<void(sheet::Canvas&)>& draw) {
    sheet::RecordingCanvas record;
    draw(record);
    canvas.Begin(setup);
    canvas.SetPen(kColor, 2);
    for (const sheet::CanvasCall& c : record.calls) {
        const auto& a = c.a;
        if (c.op == sheet::CanvasCall::MoveTo)
            canvas.MoveTo(a[0], a[1]);
        else if (c.op == sheet::CanvasCall::LineTo)
            canvas.LineTo(a[0], a[1]);
        else
            canvas.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    }
    const QByteArray pdf = canvas.Finish();
    return {record.calls, ReadBack(pdf, setup), pdf.size()};
}

// The same on the program's page.
Drawn Draw(const platform::PdfPageSetup& setup, const std::function<void(sheet::Canvas&)>& draw) {
    platform::PdfCanvas canvas;
    return DrawOn(canvas, setup, draw);
}

struct Ellipse {
    explicit Ellipse(const sheet::CanvasCall& c)
        : cx((c.a[0] + c.a[2]) / 2.0), cy((c.a[1] + c.a[3]) / 2.0), rx((c.a[2] - c.a[0]) / 2.0),
          ry((c.a[3] - c.a[1]) / 2.0) {}
    PdfPoint Crossing(int px, int py) const {
        const double dx = px - cx, dy = py - cy;
        const double s = 1 / std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
        return {cx + s * dx, cy + s * dy};
    }
    double Degrees(PdfPoint p) const { return std::atan2(cy - p.y, p.x - cx) * 180 / kPi; }
    // The distance from the ellipse along the ray through p.
    double Off(PdfPoint p) const {
        const double dx = p.x - cx, dy = p.y - cy;
        const double scale = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
        return std::abs(1 - 1 / scale) * std::hypot(dx, dy);
    }
    double cx, cy, rx, ry;
};

bool Near(PdfPoint p, PdfPoint q, double tolerance) {
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance;
}

// The arc's path: from the first ray's crossing, curves only, each sampled
// point within the tolerance of the ellipse, turning counterclockwise as far
// as from the first ray to the second, ending on the second's crossing.
void ExpectArc(const PdfPath& path, const sheet::CanvasCall& c) {
    const Ellipse e(c);
    ASSERT_GE(path.segments.size(), 2u);
    EXPECT_EQ(path.segments[0].op, PdfSegment::Move);
    EXPECT_TRUE(Near(path.segments[0].End(), e.Crossing(c.a[4], c.a[5]), kHalfHundredth));
    EXPECT_TRUE(Near(path.segments.back().End(), e.Crossing(c.a[6], c.a[7]), kHalfHundredth));
    double turn = 0, off = 0;
    PdfPoint last = path.segments[0].End();
    for (std::size_t i = 1; i < path.segments.size(); ++i) {
        const PdfSegment& s = path.segments[i];
        ASSERT_EQ(s.op, PdfSegment::Curve) << "piece " << i;
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1 - t;
            const PdfPoint p{u * u * u * last.x + 3 * u * u * t * s.p[0].x +
                                 3 * u * t * t * s.p[1].x + t * t * t * s.p[2].x,
                             u * u * u * last.y + 3 * u * u * t * s.p[0].y +
                                 3 * u * t * t * s.p[1].y + t * t * t * s.p[2].y};
            off = std::max(off, e.Off(p));
        }
        turn += std::remainder(e.Degrees(s.End()) - e.Degrees(last), 360.0);
        last = s.End();
    }
    double wanted = std::fmod(e.Degrees({double(c.a[6]), double(c.a[7])}) -
                                  e.Degrees({double(c.a[4]), double(c.a[5])}) + 720,
                              360.0);
    if (wanted < 1e-9)
        wanted = 360;
    EXPECT_NEAR(turn, wanted, 0.05) << "counterclockwise turn in degrees";
    EXPECT_LE(off, kCurveTolerance) << "distance from the ellipse";
}

// Every LineTo is the next line of the path that its MoveTo (or the lines
// before it) began; every Arc a path of its own; every path has the pen.
void ExpectPageIsTheCalls(const Drawn& drawn) {
    const auto& paths = drawn.page.paths;
    std::size_t next = 0, segment = 0;
    bool inLines = false;
    PdfPoint current;
    for (const sheet::CanvasCall& c : drawn.calls) {
        SCOPED_TRACE(::testing::Message() << c);
        if (c.op == sheet::CanvasCall::MoveTo) {
            current = {double(c.a[0]), double(c.a[1])};
            inLines = false;
            continue;
        }
        if (c.op == sheet::CanvasCall::Arc || !inLines) {
            if (next > 0) {
                EXPECT_EQ(segment, paths[next - 1].segments.size()) << "the path goes on";
            }
            ASSERT_LT(next, paths.size()) << "no path for the call";
            segment = 0;
            ++next;
        }
        const PdfPath& path = paths[next - 1];
        if (c.op == sheet::CanvasCall::Arc) {
            ExpectArc(path, c);
            segment = path.segments.size();
            inLines = false;
            continue;
        }
        if (!inLines) {
            ASSERT_FALSE(path.segments.empty());
            EXPECT_EQ(path.segments[0].op, PdfSegment::Move);
            EXPECT_TRUE(Near(path.segments[0].End(), current, kExact)) << "the lines' start";
            segment = 1;
            inLines = true;
        }
        ASSERT_LT(segment, path.segments.size()) << "the path ends before the line";
        EXPECT_EQ(path.segments[segment].op, PdfSegment::Line);
        current = {double(c.a[0]), double(c.a[1])};
        EXPECT_TRUE(Near(path.segments[segment].End(), current, kExact)) << "the line's end";
        ++segment;
    }
    if (next > 0) {
        EXPECT_EQ(segment, paths[next - 1].segments.size()) << "the last path goes on";
    }
    EXPECT_EQ(next, paths.size()) << "paths that no call made";
    for (const PdfPath& path : paths) {
        EXPECT_TRUE(path.stroked && !path.filled);
        testing_support::ExpectTwoDotPen(path, 0x336699, 1e-9);
    }
}

struct SheetCase {
    const char* name;
    int dpi;
    sheet::Kind kind;
    int widthSteps, openingSteps;
};
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class PdfCanvasPage : public ::testing::TestWithParam<SheetCase> {};

// A whole sheet with both marks (the oval's first row above the page), and
// a whole ellipse from equal rays reaching off the page's corner.
TEST_P(PdfCanvasPage, PathsOnThePageAreTheCanvasCalls) {
    const SheetCase& c = GetParam();
    const platform::PdfPageSetup setup = Letter(c.dpi);
    const Drawn drawn = Draw(setup, [&](sheet::Canvas& canvas) {
        testing_support::FixedMarks marks;
        sheet::Box hole;
        sheet::TileSheet(canvas, Sheet(setup, c.kind, c.widthSteps, c.openingSteps), marks, hole);
        canvas.Arc(-50, -40, 700, 300, 1, 1, 1, 1);
    });
    EXPECT_DOUBLE_EQ(drawn.page.width, setup.sheetWidth);
    EXPECT_DOUBLE_EQ(drawn.page.height, setup.sheetHeight);
    ExpectPageIsTheCalls(drawn);

    // Only the printable area is kept.
    ASSERT_EQ(drawn.page.clips.size(), 1u);
    const PdfPath& clip = drawn.page.clips[0];
    EXPECT_FALSE(clip.stroked || clip.filled);
    const double w = setup.areaWidth, h = setup.areaHeight;
    const std::vector<PdfPoint> corners = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}, {0, 0}};
    ASSERT_EQ(clip.segments.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(Near(clip.segments[i].End(), corners[i], kExact)) << "clip point " << i;
    EXPECT_EQ(clip.segments.back().op, PdfSegment::Close);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PdfCanvasPage,
    ::testing::Values(SheetCase{"Rectangle600", 600, sheet::Kind::Rectangle, 32, 20},
                      SheetCase{"Rounded300", 300, sheet::Kind::Rounded, 8, 4},
                      SheetCase{"OvalSmallest600", 600, sheet::Kind::Oval, 8, 4},
                      // Radii of 4800 dots: a coarse piece is dots off here.
                      SheetCase{"OvalLargest1200", 1200, sheet::Kind::Oval, 128, 123},
                      // A resolution whose dot is no exact decimal of a point.
                      SheetCase{"Rounded203", 203, sheet::Kind::Rounded, 20, 10}),
    [](const auto& row) { return std::string(row.param.name); });

// An arc is cut in pieces by its size: a punch hole's half needs no more
// than one, a circle across a whole sheet at 1200 dpi many more, and both
// stay within their tolerance (checked for every arc above).
TEST(PdfCanvasArc, PiecesFollowTheRadius) {
    const Drawn drawn = Draw(Letter(1200), [](sheet::Canvas& canvas) {
        canvas.Arc(0, 0, 62, 62, 31, 0, 31, 62);           // half of a 62-dot hole
        canvas.Arc(0, 0, 9600, 9600, 4800, 0, 4800, 9600); // half of an 8-inch circle
    });
    ASSERT_EQ(drawn.page.paths.size(), 2u);
    const std::size_t small = drawn.page.paths[0].segments.size() - 1;
    const std::size_t large = drawn.page.paths[1].segments.size() - 1;
    EXPECT_EQ(small, 2u) << "no piece turns more than a quarter";
    EXPECT_GT(large, 4u);
    ExpectPageIsTheCalls(drawn);
}

// An arc of a shape drawn before, on this page or an earlier one, lies where
// its own call puts it, and so do the lines drawn after it; more shapes than
// a sheet has are each their own too.
TEST(PdfCanvasArc, ShapesDrawnAgainLieWhereTheirCallsPutThem) {
    // Twelve shapes that share their width, height, start ray or end ray
    // with others, and lines after each; drawn from (left, top) on.
    auto shapes = [](int left, int top) {
        return [=](sheet::Canvas& canvas) {
            for (int i = 0; i < 12; ++i) {
                const int x = left + 90 * i, y = top + 45 * (i % 5);
                const int w = 20 + 7 * (i / 4), h = 30 + 3 * (i % 2);
                canvas.Arc(x, y, x + w, y + h, x + w, y + i % 3, x, y + 30 + (i / 6));
                canvas.MoveTo(x + 3, y - 2);
                canvas.LineTo(x + w + 11, y + 5 * i);
                canvas.LineTo(x - 1, y + 40);
            }
        };
    };
    platform::PdfCanvas canvas;
    for (const auto& [dpi, left, top] :
         {std::tuple{600, 10, 20}, std::tuple{300, 333, 1017}, std::tuple{600, -50, 2500}}) {
        SCOPED_TRACE(::testing::Message() << "page from " << left << ", " << top);
        ExpectPageIsTheCalls(DrawOn(canvas, Letter(dpi), [&](sheet::Canvas& page) {
            shapes(left, top)(page);
            shapes(left + 17, top + 600)(page); // each shape again, elsewhere
            page.Arc(-5, -7, 44, 60, 0, 0, 0, 0);
            page.Arc(-5, -7, 44, 60, 0, 0, 0, 0); // on itself
        }));
    }
}

// The pen is written where it changes: lines after a new colour or width
// are a path of their own in that pen.
TEST(PdfCanvasPen, ANewPenEndsThePathOfLines) {
    platform::PdfCanvas canvas;
    const platform::PdfPageSetup setup = Letter(600);
    canvas.Begin(setup);
    canvas.SetPen(0x000000, 2);
    canvas.MoveTo(0, 0);
    canvas.LineTo(100, 0);
    canvas.SetPen(0xff0000, 3);
    canvas.LineTo(100, 100);
    const PdfPage page = ReadBack(canvas.Finish(), setup);
    ASSERT_EQ(page.paths.size(), 2u);
    EXPECT_EQ(page.paths[0].strokeRgb, (std::array<double, 3>{0, 0, 0}));
    EXPECT_NEAR(page.paths[0].lineWidth, 2, 1e-9);
    EXPECT_EQ(page.paths[1].strokeRgb, (std::array<double, 3>{1, 0, 0}));
    EXPECT_NEAR(page.paths[1].lineWidth, 3, 1e-9);
    ASSERT_EQ(page.paths[1].segments.size(), 2u);
    EXPECT_TRUE(Near(page.paths[1].segments[0].End(), {100, 0}, kExact)) << "from where it was";
}

// A new pen holds for the lines and arcs after it, wherever they lie, and
// the lines go on from where the last ones ended.
TEST(PdfCanvasPen, ANewPenHoldsAfterAnArc) {
    platform::PdfCanvas canvas;
    const platform::PdfPageSetup setup = Letter(600);
    canvas.Begin(setup);
    canvas.SetPen(0x000000, 2);
    canvas.Arc(100, 100, 200, 200, 150, 100, 150, 100);
    canvas.MoveTo(100, 100);
    canvas.LineTo(300, 100);
    canvas.SetPen(0xff0000, 3);
    canvas.LineTo(300, 300);
    canvas.Arc(100, 100, 200, 200, 150, 100, 150, 100);
    canvas.SetPen(0x0000ff, 2);
    canvas.Arc(400, 400, 500, 500, 450, 400, 450, 400);
    const PdfPage page = ReadBack(canvas.Finish(), setup);
    ASSERT_EQ(page.paths.size(), 5u);
    const std::array<double, 3> black{0, 0, 0}, red{1, 0, 0}, blue{0, 0, 1};
    const std::vector<std::pair<std::array<double, 3>, double>> pens = {
        {black, 2}, {black, 2}, {red, 3}, {red, 3}, {blue, 2}};
    for (std::size_t i = 0; i < pens.size(); ++i) {
        EXPECT_EQ(page.paths[i].strokeRgb, pens[i].first) << "path " << i;
        EXPECT_NEAR(page.paths[i].lineWidth, pens[i].second, 1e-9) << "path " << i;
    }
    ASSERT_EQ(page.paths[2].segments.size(), 2u);
    EXPECT_TRUE(Near(page.paths[2].segments[0].End(), {300, 100}, kExact)) << "from where it was";
    EXPECT_TRUE(Near(page.paths[2].segments[1].End(), {300, 300}, kExact));
    for (const std::size_t arc : {0u, 3u})
        EXPECT_TRUE(Near(page.paths[arc].segments[0].End(), {150, 100}, kHalfHundredth))
            << "path " << arc;
    EXPECT_TRUE(Near(page.paths[4].segments[0].End(), {450, 400}, kHalfHundredth));
}

// A page holds what was drawn since its Begin; without one nothing is made.
TEST(PdfCanvasPage, BeginStartsAnEmptyPageAndFinishEndsIt) {
    platform::PdfCanvas canvas;
    canvas.LineTo(5, 5);
    EXPECT_TRUE(canvas.Finish().isEmpty());
    const platform::PdfPageSetup setup = Letter(300);
    canvas.Begin(setup);
    canvas.LineTo(10, 10);
    canvas.Begin(setup);
    EXPECT_TRUE(canvas.Open());
    const PdfPage empty = ReadBack(canvas.Finish(), setup);
    EXPECT_FALSE(canvas.Open());
    EXPECT_TRUE(empty.paths.empty());
    EXPECT_EQ(empty.clips.size(), 1u);
    canvas.LineTo(20, 20);
    EXPECT_TRUE(canvas.Finish().isEmpty());
}

} // namespace

namespace {

constexpr int kInkLevel = 128; // darker than this is ink
constexpr long kEdgeDotsPerTag = 24;

// A rendered page, one byte of grey a dot.
struct Raster {
    int width = 0;
    int height = 0;
    QByteArray grey;
    bool Ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               static_cast<unsigned char>(grey[y * width + x]) < kInkLevel;
    }
};

// The page rendered at `dpi` without smoothing, as a printer's raster sets
// its dots.
Raster Render(const QByteArray& pdf, int dpi) {
    QTemporaryDir dir;
    QFile file(dir.filePath("page.pdf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no",
                                "-singlefile", file.fileName(), dir.filePath("page")});
    pdftoppm.waitForFinished(-1);
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    // A binary PGM: "P5", width, height, the largest value, then the dots.
    QFile pgm(dir.filePath("page.pgm"));
    EXPECT_TRUE(pgm.open(QIODevice::ReadOnly));
    const QByteArray bytes = pgm.readAll();
    const QList<QByteArray> header = bytes.left(64).simplified().split(' ');
    Raster raster;
    if (header.size() < 4 || header[0] != "P5")
        return raster;
    raster.width = header[1].toInt();
    raster.height = header[2].toInt();
    raster.grey = bytes.right(qsizetype(raster.width) * raster.height);
    return raster;
}

} // namespace

// The densest sheet (8 steps, "Oval/Circle", both marks, 600 dpi, Letter)
// drawn as the painter canvas draws it through Qt's PDF writer and as the
// program's own page draws it: rendered at the printer's resolution, the
// ink differs on no more than a few dots along the outlines' edges.
TEST(PdfCanvasInk, DensestSheetInksAsThePainterDoes) {
    constexpr int kDpi = 600;
    const platform::PdfPageSetup setup{612, 792, kDpi, 150, 0, 4800, 6600};
    const sheet::SheetLayout layout = Sheet(setup, sheet::Kind::Oval, 8, 4);
    testing_support::FixedMarks marks;
    sheet::Box hole;

    QBuffer painted;
    painted.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&painted);
        writer.setResolution(kDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Point));
        QPainter painter(&writer);
        ASSERT_TRUE(painter.isActive());
        painter.translate(setup.originX, setup.originY);
        painter.setClipRect(QRectF(0, 0, setup.areaWidth, setup.areaHeight));
        platform::PainterCanvas canvas;
        canvas.SetPainter(&painter);
        canvas.SetPen(0, 2);
        sheet::TileSheet(canvas, layout, marks, hole);
    }
    platform::PdfCanvas lean;
    lean.Begin(setup);
    lean.SetPen(0, 2);
    const int columns = sheet::TileSheet(lean, layout, marks, hole);

    const Raster before = Render(painted.data(), kDpi);
    const Raster after = Render(lean.Finish(), kDpi);
    ASSERT_EQ(before.width, kDpi * 17 / 2);
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    long ink = 0, differ = 0, inside = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            ink += before.Ink(x, y);
            if (before.Ink(x, y) == after.Ink(x, y))
                continue;
            ++differ;
            // A dot on the edge has ink of both pages and paper of both
            // pages beside it.
            bool bothInk = false, bothPaper = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const bool b = before.Ink(x + dx, y + dy), a = after.Ink(x + dx, y + dy);
                    bothInk = bothInk || (a && b);
                    bothPaper = bothPaper || (!a && !b);
                }
            inside += !(bothInk && bothPaper);
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(inside, 0) << "dots that differ away from an edge";
    // Where an edge falls on the border between two dots, either page may
    // take the dot: at the tops, bottoms and sides of the circles.
    const long tags = columns * (setup.areaHeight / layout.dims.W + 1);
    EXPECT_LE(differ, kEdgeDotsPerTag * tags) << "of " << ink << " dots of ink";
}
