// The painter canvas drawn by Qt's real PDF writer and read back from the
// file: every line and arc reaches the page where the canvas calls put it,
// in the canvas's dots, with a round two-dot pen.
#include "core/recordingcanvas.h"
#include "measure/sizes.h"
#include "platform/qt/paintercanvas.h"
#include "sheet/marks.h"
#include "sheet/outlines.h"
#include "tests/support/arcellipse.h"
#include "tests/support/pagecheck.h"
#include "tests/support/pdfpaths.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using testing_support::ArcEllipse;
using testing_support::ArcTrace;
using testing_support::PdfPath;
using testing_support::PdfPoint;
using testing_support::PdfSegment;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDots = 0.01;  // what the file's nine digits leave of a dot
constexpr double kCurve = 0.05; // curves may stray this far from an ellipse of 4800 dots
constexpr platform::Rgb kColor = 0x336699;

// Draws on the painter canvas and records the same calls.
class TeeCanvas : public sheet::Canvas {
  public:
    explicit TeeCanvas(sheet::Canvas& out) : out_(out) {}
    void MoveTo(int x, int y) override {
        record.MoveTo(x, y);
        out_.MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        record.LineTo(x, y);
        out_.LineTo(x, y);
    }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        record.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
        out_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    sheet::RecordingCanvas record;

  private:
    sheet::Canvas& out_;
};

// A page of a Letter PDF at `dpi`, with unequal margins so that the page's
// transformation shows; its paths read back in the canvas's dots.
struct DrawnPage {
    std::vector<sheet::CanvasCall> calls;
    std::vector<PdfPath> paths; // points already in canvas dots
    double dotsPerUnit = 0;     // of each path's line width, from its transformation
};

DrawnPage DrawToPdf(int dpi, const std::function<void(sheet::Canvas&)>& draw) {
    QTemporaryDir dir;
    const QString file = dir.filePath("page.pdf");
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(18, 27, 36, 9), QPageLayout::Point);
    DrawnPage page;
    {
        QPdfWriter writer(file);
        writer.setResolution(dpi);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        if (!painter.isActive()) {
            ADD_FAILURE() << "the PDF writer cannot be painted on: " << file.toStdString();
            return page;
        }
        platform::PainterCanvas canvas;
        canvas.SetPainter(&painter);
        canvas.SetPen(kColor, 2);
        TeeCanvas tee(canvas);
        draw(tee);
        page.calls = tee.record.calls;
    }
    const auto pages = testing_support::ReadPdfPaths(file.toStdString());
    EXPECT_EQ(pages.size(), 1u);
    // The canvas's origin is the corner of the paint area in whole dots, y
    // downward, one unit a dot; PDF points are 72 an inch from the bottom left.
    const QRect paint = layout.paintRectPixels(dpi);
    const double height = pages.at(0).height;
    EXPECT_DOUBLE_EQ(height, layout.fullRect(QPageLayout::Point).height());
    auto toDots = [&](const testing_support::PdfMatrix& ctm, PdfPoint p) {
        const PdfPoint pt = ctm.Map(p);
        return PdfPoint{pt.x * dpi / 72 - paint.left(), (height - pt.y) * dpi / 72 - paint.top()};
    };
    for (PdfPath path : pages.at(0).paths) {
        for (PdfSegment& s : path.segments)
            for (PdfPoint& p : s.p)
                p = toDots(path.ctm, p);
        // A line width in user units becomes dots by the transformation's scale.
        const PdfPoint o = toDots(path.ctm, {0, 0}), u = toDots(path.ctm, {1, 0});
        page.dotsPerUnit = std::hypot(u.x - o.x, u.y - o.y);
        path.lineWidth *= page.dotsPerUnit;
        page.paths.push_back(path);
    }
    return page;
}

void ExpectNear(PdfPoint got, PdfPoint want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kDots) << what;
    EXPECT_NEAR(got.y, want.y, kDots) << what;
}

// The calls' strokes, each in the canvas's pen: two dots wide, round ends
// and joins, its colour.
void ExpectPathsAreTheCalls(const DrawnPage& page) {
    testing_support::PdfPage drawn;
    drawn.paths = page.paths;
    EXPECT_TRUE(testing_support::PageDrawsCalls(drawn, page.calls, kDots));
    for (const PdfPath& path : page.paths)
        testing_support::ExpectTwoDotPen(path, 0x336699, 1e-6);
}

struct SheetCase {
    const char* name;
    int dpi, widthSteps, openingSteps;
    int x, y;
};
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.name;
}

class PainterCanvasPdf : public ::testing::TestWithParam<SheetCase> {};

// A tag of each kind with both marks, and a whole ellipse from equal rays.
TEST_P(PainterCanvasPdf, PathsOnThePageAreTheCanvasCalls) {
    const SheetCase& c = GetParam();
    const measure::TagDims d = measure::PrintDims(c.widthSteps, c.openingSteps, c.dpi);
    const DrawnPage page = DrawToPdf(c.dpi, [&](sheet::Canvas& canvas) {
        int y = c.y;
        for (const sheet::Kind kind :
             {sheet::Kind::Rectangle, sheet::Kind::Rounded, sheet::Kind::Oval}) {
            if (kind == sheet::Kind::Rectangle)
                sheet::DrawRectangleOutline(canvas, c.x, y, d.W, d.L);
            else if (kind == sheet::Kind::Rounded)
                sheet::DrawRoundedOutline(canvas, c.x, y, d.W, d.L,
                                          sheet::CornerRadiiFor(d.W, d.L));
            else
                sheet::DrawOvalOutline(canvas, c.x, y, d.W, d.L);
            sheet::DrawOpening(canvas, c.x, y, d.C, d.D);
            sheet::DrawPunchHole(canvas, sheet::PunchHoleBox(c.x, y, d.W, d.L, d.D));
            y += d.W;
        }
        canvas.Arc(c.x, y, c.x + d.L, y + d.W, c.x + 1, y + 1, c.x + 1, y + 1);
    });
    EXPECT_NEAR(page.dotsPerUnit, 1, 1e-9) << "one unit of the painter is one dot";
    ExpectPathsAreTheCalls(page);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PainterCanvasPdf,
                         ::testing::Values(SheetCase{"Default600", 600, 32, 20, 0, 0},
                                           SheetCase{"Smallest300", 300, 8, 4, 40, 30},
                                           SheetCase{"AboveAndLeftOfThePage", 600, 32, 20, -1000,
                                                     -700},
                                           // Radii of 4800 dots: a rounding that is a fraction of
                                           // a degree or of the radius is dots off here.
                                           SheetCase{"Largest1200", 1200, 128, 123, 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The worked example's top-left corner and circle, point by point.
TEST(PainterCanvasArc, RoundedCornerAndOvalStartEndAndDirection) {
    const DrawnPage page = DrawToPdf(600, [](sheet::Canvas& canvas) {
        canvas.Arc(0, 0, 434, 240, 217, 0, 0, 120);
        canvas.Arc(0, 0, 1200, 1200, 816, 42, 816, 1158);
    });
    ASSERT_EQ(page.paths.size(), 2u);

    // The corner runs from its top point left and down to its left point,
    // through the quarter above and left of its centre.
    const PdfPath& corner = page.paths[0];
    ExpectNear(corner.segments.front().End(), {217, 0}, "corner start");
    ExpectNear(corner.segments.back().End(), {0, 120}, "corner end");
    const ArcTrace cornerShape = ArcEllipse(page.calls[0]).Trace(corner);
    EXPECT_NEAR(cornerShape.sweep, 90, 1e-3);
    for (const PdfSegment& s : corner.segments) {
        EXPECT_LE(s.End().x, 217 + kDots);
        EXPECT_LE(s.End().y, 120 + kDots);
    }

    // The circle starts on the ray through (816, 42), about 68.8 degrees up,
    // not at the parameter's point, and turns 222.4 degrees over the top and
    // the left side to the ray through (816, 1158).
    const PdfPath& circle = page.paths[1];
    ExpectNear(circle.segments.front().End(), {816.59646, 40.45914}, "circle start");
    ExpectNear(circle.segments.back().End(), {816.59646, 1159.54086}, "circle end");
    const ArcTrace circleShape = ArcEllipse(page.calls[1]).Trace(circle);
    EXPECT_NEAR(circleShape.sweep, 360 - 2 * std::atan2(558, 216) * 180 / kPi, 1e-3);
    EXPECT_NEAR(circleShape.left, 0, kCurve) << "passes the 9 o'clock point";
    EXPECT_LT(circleShape.right, 816.6) << "stays off the 3 o'clock side";
}

} // namespace
