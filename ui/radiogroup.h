#pragma once
// A captioned group of radio buttons in one column; at most one is selected.
// The group is one stop in the tab order: only its selected button (or its
// first one when none is selected) takes the focus by Tab.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The selected item's index, -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    const std::vector<QRadioButton*>& Buttons() const { return buttons_; }

  private:
    void UpdateTabStop();

    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};
