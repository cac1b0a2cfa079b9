#pragma once
// The window's style with one change: a check box takes a click anywhere
// on its width, not only on its box and text.
#include <QProxyStyle>

class CheckBoxClickStyle : public QProxyStyle {
  public:
    // Draws with a fresh instance of the application's style.
    CheckBoxClickStyle();

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
};
