// The window from the keyboard: the focus goes with the notice, a held key
// clicks a button once, and Up and Down on the size edits step the sizes.
#include "tests/ui/heldkeys.h"
#include "tests/ui/windowfixture.h"

#include <QSignalSpy>

using testing_support::HoldKey;

TEST_F(WindowTest, NoticeTakesTheFocusAndContinueHandsItOnButNotToPrint) {
    TForm1& form = Open();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        form.PrintButton->setFocus();
        form.ShowPrintNotice();
        EXPECT_EQ(QApplication::focusWidget(), form.ContinueButton);
        HoldKey(key, 0);
        EXPECT_FALSE(form.ContinueButton->isVisible()) << "the key activated Continue";
        // The next shown control after Continue in tab order.
        EXPECT_EQ(QApplication::focusWidget(), form.InfoRichEdit);
    }
}

struct ButtonRow {
    const char* name;
    QPushButton* TForm1::*button;
};

void PrintTo(const ButtonRow& row, std::ostream* os) {
    *os << row.name;
}

class HeldKey : public WindowTest, public ::testing::WithParamInterface<ButtonRow> {};

// However long a key is held, the button clicks once: on the press for
// Return and Enter, on the release for Space.
TEST_P(HeldKey, ClicksAButtonOnce) {
    TForm1& form = Open();
    QPushButton* button = form.*GetParam().button;
    button->show();
    // The clicks alone are counted, not what the window does with them.
    QObject::disconnect(button, nullptr, &form, nullptr);
    QSignalSpy clicks(button, &QPushButton::clicked);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        for (int repeats : {0, 1, 20}) {
            clicks.clear();
            button->setFocus();
            HoldKey(key, repeats);
            EXPECT_EQ(clicks.count(), 1) << "key " << key << ", " << repeats << " repeats";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, HeldKey,
                         ::testing::Values(ButtonRow{"Exit", &TForm1::ExitButton},
                                           ButtonRow{"Print", &TForm1::PrintButton},
                                           ButtonRow{"PrinterSetup", &TForm1::PrinterSetupButton},
                                           ButtonRow{"Continue", &TForm1::ContinueButton},
                                           ButtonRow{"SelectPrintColor",
                                                     &TForm1::SelectPrintColorButton}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SizeKeyCase {
    const char* name;
    int width, opening; // positions before the key
    bool onWidth;       // the key goes to WEdit, else to HEdit
    Qt::Key key;
    int widthAfter;
    const char* widthText;
    int openingAfter, openingMax;
    const char* openingText;
    const char* across;
    const char* down;
};

void PrintTo(const SizeKeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The texts before any key are the design's ("2.000", "1.250") and the counts
// those of 32 steps: a key that runs no handler leaves them standing.
const SizeKeyCase kSizeKeys[] = {
    {"WidthUp", 32, 20, true, Qt::Key_Up, 33, "2.062", 20, 28, "1.250", "Tags Across = 2",
     "Tags Down = 5"},
    {"WidthDownLeavesARoomyOpening", 26, 20, true, Qt::Key_Down, 25, "1.562", 20, 20, "1.250",
     "Tags Across = 2", "Tags Down = 6"},
    {"WidthDownHoldsTheOpeningFiveStepsBelow", 25, 20, true, Qt::Key_Down, 24, "1.500", 19, 19,
     "1.187", "Tags Across = 2", "Tags Down = 7"},
    {"WidthUpFromTheSmallest", 8, 20, true, Qt::Key_Up, 9, ".562", 4, 4, ".250", "Tags Across = 7",
     "Tags Down = 18"},
    {"WidthUpAtTheLargestRunsNothing", 128, 20, true, Qt::Key_Up, 128, "2.000", 20, 27, "1.250",
     "Tags Across = 2", "Tags Down = 5"},
    {"WidthDownAtTheSmallestRunsNothing", 8, 20, true, Qt::Key_Down, 8, "2.000", 20, 27, "1.250",
     "Tags Across = 2", "Tags Down = 5"},
    {"OpeningUp", 32, 20, false, Qt::Key_Up, 32, "2.000", 21, 27, "1.312", "Tags Across = 2",
     "Tags Down = 5"},
    {"OpeningDown", 32, 20, false, Qt::Key_Down, 32, "2.000", 19, 27, "1.187", "Tags Across = 2",
     "Tags Down = 5"},
    {"OpeningUpAtItsMaximumRunsNothing", 32, 27, false, Qt::Key_Up, 32, "2.000", 27, 27, "1.250",
     "Tags Across = 2", "Tags Down = 5"},
    {"OpeningDownAtItsMinimumRunsNothing", 32, 4, false, Qt::Key_Down, 32, "2.000", 4, 27, "1.250",
     "Tags Across = 2", "Tags Down = 5"},
};

class SizeKeys : public WindowTest, public ::testing::WithParamInterface<SizeKeyCase> {};

TEST_P(SizeKeys, StepTheUpDownBesideTheEdit) {
    const SizeKeyCase& c = GetParam();
    printer.metrics = {4800, 6300, 600};
    TForm1& form = Open();
    form.WUpDown->SetPosition(c.width);
    form.HUpDown->SetPosition(c.opening);
    QLineEdit* edit = c.onWidth ? form.WEdit : form.HEdit;
    edit->setFocus();
    QTest::keyClick(edit, c.key);

    EXPECT_EQ(form.WUpDown->Position(), c.widthAfter);
    EXPECT_EQ(form.WEdit->text(), c.widthText);
    EXPECT_EQ(form.HUpDown->Position(), c.openingAfter);
    EXPECT_EQ(form.HUpDown->Max(), c.openingMax);
    EXPECT_EQ(form.HEdit->text(), c.openingText);
    EXPECT_EQ(form.TagsAcrossEdit->text(), c.across);
    EXPECT_EQ(form.TagsDownEdit->text(), c.down);
    // The edit keeps the focus and stays read-only.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), c.onWidth ? c.widthText : c.openingText);
}

INSTANTIATE_TEST_SUITE_P(Window, SizeKeys, ::testing::ValuesIn(kSizeKeys),
                         [](const auto& row) { return std::string(row.param.name); });
