#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        column->addWidget(button);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this] { UpdateTabStop(); });
    UpdateTabStop();
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    } else {
        // An exclusive group cannot uncheck its checked button directly.
        group_->setExclusive(false);
        for (QRadioButton* button : buttons_)
            button->setChecked(false);
        group_->setExclusive(true);
    }
    UpdateTabStop();
}

void TRadioGroup::UpdateTabStop() {
    const int selected = ItemIndex() < 0 ? 0 : ItemIndex();
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFocusPolicy(static_cast<int>(i) == selected ? Qt::StrongFocus
                                                                    : Qt::ClickFocus);
}
