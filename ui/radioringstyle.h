#pragma once
// The window's style with one change: a radio button's circle is drawn in
// the palette's colours that stand out from the window in any theme: the
// ring in the window's text colour, filled with the field colour (the
// button colour while pressed), the mark of a selected button in the
// fields' text colour. The styles' own rings are a shade of the window's
// colour, which in some themes barely shows on it.
#include <QProxyStyle>

class RadioRingStyle : public QProxyStyle {
  public:
    // Draws the rest with a fresh instance of the application's style.
    RadioRingStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
