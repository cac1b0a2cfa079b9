#pragma once
// What a screen reader learns of an up-down control: a spin box whose value
// is its position, from its minimum to the highest position it can reach.
// Only the user's steps move it, so the value cannot be set from outside.
#include <QAccessibleWidget>

class TUpDown;

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit UpDownAccessible(TUpDown* upDown);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    const TUpDown& UpDown() const;
};
