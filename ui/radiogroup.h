#pragma once
// A captioned group of radio buttons in one column; at most one is selected.
// The buttons are the group's own radio buttons, in the order they were
// made (the window's form lists them). The group is one stop in the tab
// order: only its selected button (or its first one when none is selected)
// takes the focus by Tab. Its buttons draw their circles in colours that
// show in any theme (RadioRingStyle).
#include <QGroupBox>
#include <vector>

class QRadioButton;
class RadioRingStyle;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // The selected item's index, -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    std::vector<QRadioButton*> Buttons() const;

  protected:
    // A button is fully made only once it is polished: that is when the
    // group starts to follow its selection.
    void childEvent(QChildEvent* event) override;

  private:
    void UpdateTabStop();

    // Made when the first button is polished, after the buttons of the
    // window's form, so that it is freed after them.
    RadioRingStyle* ringStyle_ = nullptr;
};
