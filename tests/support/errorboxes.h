#pragma once
// Catches the program's real error boxes in a test.
//
// While an ErrorBoxes object lives, every QMessageBox that shows is recorded
// (caption, text, icon, buttons, and where it stood) and then dismissed with its OK button (or
// its escape button when it has no OK), from inside the box's own modal
// loop, so that the handler that showed it carries on as after a user's
// click. Nothing is faked: the box is the program's own QMessageBox.
//
//     testing_support::ErrorBoxes boxes;
//     window.PrinterSetupButton->click();
//     ASSERT_EQ(boxes.seen().size(), 1u);
//     EXPECT_EQ(boxes.seen()[0].text, "There is no default printer currently selected.");
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>

#include <vector>

namespace testing_support {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    QRect frame;  // where it stood on the screen, frame included
    QRect screen; // the available area of the screen it stood on
};

class ErrorBoxes : public QObject {
  public:
    ErrorBoxes();
    ~ErrorBoxes() override;
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    // The boxes shown so far, oldest first.
    const std::vector<SeenBox>& seen() const { return seen_; }
    // The texts alone, oldest first.
    std::vector<QString> texts() const;
    void clear() { seen_.clear(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<SeenBox> seen_;
};

} // namespace testing_support
