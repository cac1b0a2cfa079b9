/*
 * Turns presses, arrow keys and wheel turns into single steps of one position and paints the two
 * arrows. The input handlers all step through UserStep, which clamps the new position, stores it,
 * has it repainted and announced by Moved, and then emits Click. The setters share the clamping
 * and Moved but stop short of the signal.
 */
#include "ui/updown.h"

#include "ui/accessiblefactory.h"
#include "ui/updownaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    // A screen reader reads every up-down through the one factory, installed once.
    ui::InstallAccessibleFactory<TUpDown, UpDownAccessible>();
    // Tab passes over the control; a click gives it the focus for the arrow keys.
    setFocusPolicy(Qt::ClickFocus);
}

void TUpDown::Moved() {
    update();
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
}

int TUpDown::Clamped(int value) const {
    // Top() is never below min_, so the two tests cannot undo each other: with a minimum of 5 and
    // a maximum of 3, Top() is 5 and every value becomes 5.
    if (value > Top())
        value = Top();
    if (value < min_)
        value = min_;
    return value;
}

void TUpDown::SetMin(int value) {
    min_ = value;
    position_ = Clamped(position_);
    Moved();
}

void TUpDown::SetMax(int value) {
    max_ = value;
    position_ = Clamped(position_);
    Moved();
}

void TUpDown::SetPosition(int value) {
    // Cut to the range of the moment, so the range has to be set first: 150 set while the maximum
    // is still 100 stays 100 after the maximum rises to 200.
    position_ = Clamped(value);
    Moved();
}

void TUpDown::UserStep(int delta) {
    const int next = Clamped(position_ + delta);
    if (next == position_)
        return;
    position_ = next;
    Moved();
    emit Click();
}

QRect TUpDown::ArrowRect(Arrow arrow) const {
    const int half = height() / 2;
    if (arrow == Arrow::Up)
        return {0, 0, width(), half};
    // The lower arrow takes the odd row: a height of 21 gives 10 above and 11 below.
    return {0, half, width(), height() - half};
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = ArrowRect(arrow);
        button.state |= pressed_ == arrow ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        QStyleOption indicator = button;
        indicator.rect = button.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp
                                                  : QStyle::PE_IndicatorArrowDown,
                               &indicator, &painter, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = ArrowRect(Arrow::Up).contains(event->position().toPoint()) ? Arrow::Up : Arrow::Down;
    // Needed for the sunken look at the end of the range, where UserStep returns before its own
    // repaint.
    update();
    UserStep(pressed_ == Arrow::Up ? 1 : -1);
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = Arrow::None;
    update();
    QWidget::mouseReleaseEvent(event);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        UserStep(1);
        break;
    case Qt::Key_Down:
        UserStep(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TUpDown::wheelEvent(QWheelEvent* event) {
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const int turn = event->angleDelta().y();
    if (turn == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // A turn back the other way starts from nothing.
    if ((turn > 0) != (wheelTurn_ > 0))
        wheelTurn_ = 0;
    // Three turns of 50 make 150: one step, with 30 kept for the next turn.
    wheelTurn_ += turn;
    // Each step as one press of an arrow: its own click, at its own position.
    for (; wheelTurn_ >= kNotch; wheelTurn_ -= kNotch)
        UserStep(1);
    for (; wheelTurn_ <= -kNotch; wheelTurn_ += kNotch)
        UserStep(-1);
    event->accept();
}
