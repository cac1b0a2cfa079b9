/*
 * Wraps the application's style so that a check box takes clicks over its whole rectangle and its
 * indicator gets a sharp outline in the window's text colour.
 */
#include "ui/checkboxclickstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

// The proxy owns its base style, hence a new instance instead of the application's own.
CheckBoxClickStyle::CheckBoxClickStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect CheckBoxClickStyle::subElementRect(SubElement element, const QStyleOption* option,
                                         const QWidget* widget) const {
    if (element == SE_CheckBoxClickRect)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

// The style's own box, tick and all, then its edge again over the style's.
void CheckBoxClickStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // Width 0 stays one device pixel under any scaling.
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 0));
    // An outline reaches one pixel past its size: 13 wide, drawn as 12, covers pixels 0 to 12.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
