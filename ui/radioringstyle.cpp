#include "ui/radioringstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// The ring's width in pixels: wide enough that, smoothed on the slant, no
// part of it fades to less than its colour's contrast allows.
constexpr qreal kRingWidth = 1.5;
// The mark's radius, a part of the ring's.
constexpr qreal kMarkShare = 0.43;

} // namespace

RadioRingStyle::RadioRingStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void RadioRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& colours = option->palette;
    // The ring inside the indicator's square, centred in it.
    const qreal side = std::min(option->rect.width(), option->rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(option->rect).center());
    const QRectF ring =
        square.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colours.color(QPalette::WindowText), kRingWidth));
    painter->setBrush(
        colours.color((option->state & State_Sunken) ? QPalette::Button : QPalette::Base));
    painter->drawEllipse(ring);
    if (option->state & State_On) {
        const qreal radius = ring.width() / 2 * kMarkShare;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colours.color(QPalette::Text));
        painter->drawEllipse(ring.center(), radius, radius);
    }
    painter->restore();
}
