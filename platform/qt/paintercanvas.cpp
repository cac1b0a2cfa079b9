#include "platform/qt/paintercanvas.h"

#include "platform/pdf/arccurves.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Qt's own arcMoveTo/arcTo place their ends on their curve approximation at
// an approximated parameter, about 0.04 % of the radius away from the true
// point, which at 8 inches and 1200 dots per inch is two dots; here the ends
// are the ellipse's own points, in pieces of at most 45 degrees, which stay
// within 0.001 % of it.
constexpr double kLargestPiece = kPi / 4;
constexpr double kAnyError = HUGE_VAL;

QPointF At(const CurvePoint& p) {
    return {p.x, p.y};
}

} // namespace

void PainterCanvas::SetPainter(QPainter* painter) {
    painter_ = painter;
    penDirty_ = true;
}

void PainterCanvas::SetPen(Rgb color, int widthDots) {
    if (color != color_ || widthDots != width_)
        penDirty_ = true;
    color_ = color;
    width_ = widthDots;
}

void PainterCanvas::ApplyPen() {
    if (!penDirty_)
        return;
    QPen pen(QColor::fromRgb(static_cast<QRgb>(color_)));
    pen.setCosmetic(false);
    pen.setWidth(width_);
    pen.setStyle(Qt::SolidLine);
    // A wide pen has round ends and joins, as on the printers' own platform.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    penDirty_ = false;
}

void PainterCanvas::MoveTo(int x, int y) {
    curX_ = x;
    curY_ = y;
}

void PainterCanvas::LineTo(int x, int y) {
    if (painter_) {
        ApplyPen();
        painter_->drawLine(QLineF(curX_, curY_, x, y));
    }
    curX_ = x;
    curY_ = y;
}

void PainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!painter_)
        return;
    ApplyPen();
    const ArcCurves curves = CurvesOfArc(x1, y1, x2, y2, x3, y3, x4, y4, kLargestPiece, kAnyError);
    QPainterPath path;
    path.moveTo(At(curves.start));
    for (const CurvePiece& piece : curves.pieces)
        path.cubicTo(At(piece.control1), At(piece.control2), At(piece.end));
    painter_->drawPath(path);
}

} // namespace platform
