#include "ui/checkboxclickstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

CheckBoxClickStyle::CheckBoxClickStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect CheckBoxClickStyle::subElementRect(SubElement element, const QStyleOption* option,
                                         const QWidget* widget) const {
    if (element == SE_CheckBoxClickRect)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}
