#pragma once
// The window's style for its check boxes, with two changes: a check box
// takes a click anywhere on its width, not only on its box and text; and
// its box's edge is drawn in the palette's window text colour, so that an
// empty box stands out from the window in any theme (the styles' own edge
// is a shade of the window's colour, which in some themes barely shows).
#include <QProxyStyle>

class CheckBoxClickStyle : public QProxyStyle {
  public:
    // Draws with a fresh instance of the application's style.
    CheckBoxClickStyle();

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
