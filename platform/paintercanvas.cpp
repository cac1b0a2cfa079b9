#include "platform/paintercanvas.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Qt measures an arc by the ellipse's parameter t, the point
// centre + (w/2 cos t, -h/2 sin t), counterclockwise on the page. The canvas
// is given rays from the centre instead: the parameter where the ray through
// (px, py) crosses the ellipse has tan t = (w/h) tan(ray angle).
double ParameterOfRay(const QRectF& box, int px, int py) {
    const double dx = px - box.center().x();
    const double dyUp = box.center().y() - py;
    return std::atan2(box.width() * dyUp, box.height() * dx) * 180.0 / kPi;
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
    const QRectF box(QPointF(x1, y1), QPointF(x2, y2));
    const double start = ParameterOfRay(box, x3, y3);
    double sweep = ParameterOfRay(box, x4, y4) - start;
    while (sweep <= 0.0)
        sweep += 360.0; // counterclockwise; equal rays give the whole ellipse
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    painter_->drawPath(path);
}

} // namespace platform
