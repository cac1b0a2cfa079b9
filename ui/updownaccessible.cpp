/*
 * Answers from the control's state at the moment of asking and keeps no copy of it.
 */
#include "ui/updownaccessible.h"

#include "ui/updown.h"

#include <algorithm>

UpDownAccessible::UpDownAccessible(TUpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

const TUpDown& UpDownAccessible::UpDown() const {
    return *static_cast<const TUpDown*>(widget());
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The value interface is the second base, at another address than the first, so the pointer
    // must be converted before its type is lost in void*.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString UpDownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return QString::number(UpDown().Position());
    return QAccessibleWidget::text(t);
}

QVariant UpDownAccessible::currentValue() const {
    return UpDown().Position();
}

void UpDownAccessible::setCurrentValue(const QVariant&) {}

QVariant UpDownAccessible::maximumValue() const {
    // A minimum of 5 and a maximum of 3 give 5, where the control rests.
    return std::max(UpDown().Max(), UpDown().Min());
}

QVariant UpDownAccessible::minimumValue() const {
    return UpDown().Min();
}

QVariant UpDownAccessible::minimumStepSize() const {
    return 1;
}
