/*
 * Keeps no list or index of its own: the selection is worked out afresh from the child buttons at
 * each call. A button is hooked up when Qt reports it polished, and from then on each toggle moves
 * the group's tab stop.
 */
#include "ui/radiogroup.h"

#include "ui/radioringstyle.h"

#include <QChildEvent>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {}

std::vector<QRadioButton*> TRadioGroup::Buttons() const {
    // A radio button nested in an inner widget is left out, and the order of the children gives
    // the item index.
    const auto children = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return {children.begin(), children.end()};
}

int TRadioGroup::ItemIndex() const {
    const std::vector<QRadioButton*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    const std::vector<QRadioButton*> buttons = Buttons();
    if (index >= 0 && index < static_cast<int>(buttons.size())) {
        buttons[static_cast<std::size_t>(index)]->setChecked(true);
    } else {
        // The buttons of one parent exclude each other, and an exclusive
        // button cannot be unchecked directly.
        for (QRadioButton* button : buttons) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    // Needed besides the signal, which fires only on a change and only reaches the group from
    // polished buttons.
    UpdateTabStop();
}

void TRadioGroup::childEvent(QChildEvent* event) {
    QGroupBox::childEvent(event);
    if (event->type() != QEvent::ChildPolished)
        return;
    if (auto* button = qobject_cast<QRadioButton*>(event->child())) {
        if (!ringStyle_) {
            ringStyle_ = new RadioRingStyle;
            // setStyle takes no ownership, so the group owns the one style its buttons share.
            ringStyle_->setParent(this);
        }
        if (button->style() != ringStyle_)
            button->setStyle(ringStyle_);
        // A button polished again must not be connected twice.
        connect(button, &QRadioButton::toggled, this, &TRadioGroup::UpdateTabStop,
                Qt::UniqueConnection);
        UpdateTabStop();
    }
}

void TRadioGroup::UpdateTabStop() {
    // With none of three buttons selected, -1 becomes 0: the first gets StrongFocus, the other two
    // ClickFocus, which Tab passes over.
    const int selected = ItemIndex() < 0 ? 0 : ItemIndex();
    const std::vector<QRadioButton*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setFocusPolicy(static_cast<int>(i) == selected ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
}
