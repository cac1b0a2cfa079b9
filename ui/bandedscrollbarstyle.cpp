#include "ui/bandedscrollbarstyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

// The raster engine fills on one thread up to 95 rows at a time.
constexpr int kBandRows = 64;

bool Whole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-6;
}

} // namespace

BandedScrollBarStyle::BandedScrollBarStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
    // Each band is drawn whole into an image of its own and copied in:
    // clipped to a band instead, Qt's raster engine draws some of the bar's
    // semi-transparent lines beyond the clip. The bar's groove covers it
    // with opaque colour first, so a band needs nothing from below. Where
    // a band would not fall on whole pixels of the window's own image, the
    // bar is drawn as the style draws it.
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform toDevice = painter->deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(option->rect));
    if (control != CC_ScrollBar || !engine || engine->type() != QPaintEngine::Raster || !device ||
        device->devType() != QInternal::Image || device->devicePixelRatio() != 1 ||
        painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        toDevice.type() > QTransform::TxScale || area.height() <= kBandRows ||
        !Whole(area.left()) || !Whole(area.top()) || !Whole(area.width())) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QImage::Format format = static_cast<QImage*>(device)->format();
    const int left = static_cast<int>(std::round(area.left()));
    const int top = static_cast<int>(std::round(area.top()));
    const int bottom = static_cast<int>(std::ceil(area.bottom() - 1e-6));
    const int width = static_cast<int>(std::round(area.width()));
    painter->save();
    painter->setWorldTransform(QTransform());
    const QTransform backToPainter = painter->deviceTransform().inverted();
    for (int y = top; y < bottom; y += kBandRows) {
        QImage band(width, std::min(kBandRows, bottom - y), format);
        {
            QPainter bandPainter(&band);
            bandPainter.setWorldTransform(toDevice * QTransform::fromTranslate(-left, -y));
            bandPainter.setFont(painter->font());
            bandPainter.setRenderHints(painter->renderHints());
            bandPainter.setLayoutDirection(painter->layoutDirection());
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        painter->setTransform(backToPainter);
        painter->drawImage(QPoint(left, y), band);
    }
    painter->restore();
}
