#include "platform/paintercanvas.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The ellipse inscribed in the box, by its parameter t in radians: the point
// centre + (w/2 cos t, -h/2 sin t), so that t grows counterclockwise on the
// page. This is also how Qt measures its arc angles.
struct Ellipse {
    explicit Ellipse(const QRectF& box)
        : cx(box.center().x()), cy(box.center().y()), rx(box.width() / 2), ry(box.height() / 2) {}

    QPointF At(double t) const { return {cx + rx * std::cos(t), cy - ry * std::sin(t)}; }
    QPointF Tangent(double t) const { return {-rx * std::sin(t), -ry * std::cos(t)}; }

    // The parameter where the ray from the centre through (px, py) crosses
    // the ellipse: the ray's angle phi has tan t = (rx / ry) tan phi.
    double ParameterOfRay(int px, int py) const {
        return std::atan2(rx * (cy - py), ry * (px - cx));
    }

    double cx, cy, rx, ry;
};

// Appends the arc from parameter t0 over `sweep` radians (positive:
// counterclockwise on the page) as cubic curves of at most 45 degrees each.
// Qt's own arcMoveTo/arcTo place their ends on their curve approximation at
// an approximated parameter, about 0.04 % of the radius away from the true
// point, which at 8 inches and 1200 dots per inch is two dots; here the ends
// are the ellipse's own points and the curves stay within 0.001 % of it.
void AppendArc(QPainterPath& path, const Ellipse& e, double t0, double sweep) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 4) - 1e-9)));
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    path.moveTo(e.At(t0));
    for (int i = 0; i < pieces; ++i) {
        const double ta = t0 + step * i;
        const double tb = i + 1 == pieces ? t0 + sweep : ta + step;
        const QPointF end = e.At(tb);
        path.cubicTo(e.At(ta) + k * e.Tangent(ta), end - k * e.Tangent(tb), end);
    }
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
    const Ellipse e(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    const double start = e.ParameterOfRay(x3, y3);
    double sweep = e.ParameterOfRay(x4, y4) - start;
    if (sweep <= 0.0)
        sweep += 2 * kPi; // counterclockwise; equal rays give the whole ellipse
    QPainterPath path;
    AppendArc(path, e, start, sweep);
    painter_->drawPath(path);
}

} // namespace platform
