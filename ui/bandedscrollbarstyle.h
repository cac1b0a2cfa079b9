#pragma once
// The window's style for a tall scroll bar: it draws the bar in bands of
// rows. Qt's raster engine spreads a gradient's fill of more rows than a
// band over a pool of threads, and the first such fill starts them all:
// for the information text's bar, at the window's first paint, starting
// them took longer than painting the rest of the bar's window. The bands
// give the same pixels, each fill on the painting thread.
#include <QProxyStyle>

class BandedScrollBarStyle : public QProxyStyle {
  public:
    // Draws with a fresh instance of the application's style.
    BandedScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};
