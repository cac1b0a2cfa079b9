// The window's handlers on the real window: the size controls, the counts,
// the printer set-up, Exit, and the failures they end in.
#include "tests/ui/windowfixture.h"

#include "ui/updown.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// One user step on an up-down control, by its arrow key.
void Step(TUpDown* upDown, int delta) {
    QTest::keyClick(upDown, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
}

} // namespace

TEST_F(WindowTest, WidthTextsAtSixteenAndFifteenSteps) {
    TForm1& form = Open();
    while (form.WUpDown->Position() > 16)
        Step(form.WUpDown, -1);
    EXPECT_EQ(form.WEdit->text(), "1.000");
    Step(form.WUpDown, -1);
    EXPECT_EQ(form.WEdit->text(), ".937");
}

// Width clicks hold the opening five steps below the width; raising the
// width only raises the opening's ceiling.
TEST_F(WindowTest, WidthClicksHoldTheOpeningFiveStepsBelow) {
    TForm1& form = Open();
    form.WUpDown->SetPosition(26);
    struct Click {
        int delta;
        const char* widthText;
        int opening, openingMax;
        const char* openingText;
    };
    const Click clicks[] = {
        {-1, "1.562", 20, 20, "1.250"}, // 25: the opening fits, only its maximum falls
        {-1, "1.500", 19, 19, "1.187"}, // 24: the opening comes down
        {+1, "1.562", 19, 20, "1.187"}, // 25: raising moves no opening
        {+1, "1.625", 19, 21, "1.187"},
    };
    for (const Click& c : clicks) {
        Step(form.WUpDown, c.delta);
        SCOPED_TRACE(c.widthText);
        EXPECT_EQ(form.WEdit->text(), c.widthText);
        EXPECT_EQ(form.HUpDown->Position(), c.opening);
        EXPECT_EQ(form.HUpDown->Max(), c.openingMax);
        EXPECT_EQ(form.HUpDown->Min(), 4);
        EXPECT_EQ(form.HEdit->text(), c.openingText);
    }
    // The opening now steps up to its new maximum and no further.
    Step(form.HUpDown, +1);
    Step(form.HUpDown, +1);
    EXPECT_EQ(form.HUpDown->Position(), 21);
    EXPECT_EQ(form.HEdit->text(), "1.312");
}

// At the smallest width the rule asks for an opening of 3 steps, below the
// opening's minimum: the opening rests at its minimum of 4 and stays there.
TEST_F(WindowTest, SmallestWidthLeavesTheOpeningAtItsMinimum) {
    TForm1& form = Open();
    form.WUpDown->SetPosition(9);
    Step(form.WUpDown, -1);
    EXPECT_EQ(form.WEdit->text(), ".500");
    EXPECT_EQ(form.HUpDown->Position(), 4);
    EXPECT_EQ(form.HEdit->text(), ".250");
    Step(form.HUpDown, +1);
    Step(form.HUpDown, -1);
    EXPECT_EQ(form.HUpDown->Position(), 4);
    Step(form.WUpDown, -1); // at the width's minimum: nothing runs
    EXPECT_EQ(form.WUpDown->Position(), 8);
    Step(form.WUpDown, +1);
    EXPECT_EQ(form.HUpDown->Position(), 4);
    EXPECT_EQ(form.HUpDown->Max(), 4);
}

TEST_F(WindowTest, OpeningClickChangesOnlyItsText) {
    TForm1& form = Open();
    // Changed measurements would show in any recount.
    measure::PrinterMetrics.PageWidth = 100000;
    Step(form.HUpDown, -1);
    EXPECT_EQ(form.HEdit->text(), "1.187");
    EXPECT_EQ(form.WEdit->text(), "2.000");
    EXPECT_EQ(form.TagsAcrossEdit->text(), "Tags Across = 2");
    EXPECT_EQ(form.WUpDown->Position(), 32);
}

struct CountCase {
    const char* name;
    int pixelsPerInch, pageWidth, pageHeight, widthSteps;
    const char* across;
    const char* down;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class Counts : public WindowTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, ShowWholeTagsAcrossAndDown) {
    const CountCase& c = GetParam();
    printer.metrics = {c.pageWidth, c.pageHeight, c.pixelsPerInch};
    TForm1& form = Open();
    if (c.widthSteps != 32) {
        form.WUpDown->SetPosition(c.widthSteps + 1);
        Step(form.WUpDown, -1);
    }
    EXPECT_EQ(form.TagsAcrossEdit->text(), c.across);
    EXPECT_EQ(form.TagsDownEdit->text(), c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Counts,
    ::testing::Values(
        CountCase{"At600", 600, 4800, 6300, 32, "Tags Across = 2", "Tags Down = 5"},
        CountCase{"At300", 300, 2400, 3150, 32, "Tags Across = 2", "Tags Down = 5"},
        // The shorter length of the counts: 8 across where 7 columns print.
        CountCase{"NineStepsAt600", 600, 4880, 6300, 9, "Tags Across = 8", "Tags Down = 18"},
        CountCase{"NoWholeTag", 600, 2174, 1199, 32, "Tags Across = 0", "Tags Down = 0"}),
    [](const auto& row) { return std::string(row.param.name); });

struct SetupCase {
    const char* name;
    bool confirms;
    testing_support::FakePrinter::Metrics chosen;
    const char* across;
    const char* down;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class PrinterSetup : public WindowTest, public ::testing::WithParamInterface<SetupCase> {};

// Whatever the dialog's result, the measurements are read again and the
// counts shown again.
TEST_P(PrinterSetup, ReReadsAndShowsTheCounts) {
    const SetupCase& c = GetParam();
    printer.metrics = {4800, 6300, 600};
    TForm1& form = Open();
    printer.dialogConfirms = c.confirms;
    printer.dialogChangesMetrics = true;
    printer.dialogMetrics = c.chosen;
    measure::PrinterMetrics = {};
    form.TagsAcrossEdit->setText("stale");
    form.TagsDownEdit->setText("stale");

    form.PrinterSetupButton->click();
    EXPECT_EQ(printer.dialogRuns, 1);
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_EQ(measure::PrinterMetrics.PrinterName, "Test Printer");
    EXPECT_EQ(form.TagsAcrossEdit->text(), c.across);
    EXPECT_EQ(form.TagsDownEdit->text(), c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Window, PrinterSetup,
    ::testing::Values(
        SetupCase{"Cancelled", false, {1, 1, 1}, "Tags Across = 2", "Tags Down = 5"},
        SetupCase{"Confirmed", true, {2400, 3150, 300}, "Tags Across = 2", "Tags Down = 5"},
        SetupCase{"ConfirmedLarger", true, {9600, 6300, 600}, "Tags Across = 4", "Tags Down = 5"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WindowTest, NoPrinterAtStartShowsTheBoxThenTheDesignsTexts) {
    NoPrinter();
    TForm1& form = Open();
    ASSERT_EQ(boxes.texts(),
              std::vector<QString>{"There is no default printer currently selected."});
    const testing_support::SeenBox& box = boxes.seen()[0];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.caption, QCoreApplication::applicationName());
    EXPECT_TRUE(box.modal);

    EXPECT_EQ(form.TagsAcrossEdit->text(), "TagsAcrossEdit");
    EXPECT_EQ(form.TagsDownEdit->text(), "TagsDownEdit");
    EXPECT_EQ(KindNames->size(), 3);
    // The rest of the creation was skipped: the notice was not laid out.
    EXPECT_EQ(form.AdRE->geometry(), QRect(120, 344, 57, 49));
    EXPECT_FALSE(form.AdRE->isVisible());
    EXPECT_FALSE(form.ContinueButton->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.ExitButton);
}

TEST_F(WindowTest, PrinterSetupWithNoPrinterShowsTheBoxAndNoDialog) {
    NoPrinter();
    TForm1& form = Open();
    boxes.clear();
    form.PrinterSetupButton->click();
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{"There is no default printer currently selected."});
    EXPECT_EQ(printer.dialogRuns, 0);
    EXPECT_EQ(form.TagsAcrossEdit->text(), "TagsAcrossEdit");
}

TEST_F(WindowTest, WidthClickWithoutMeasurementsEndsInDivisionByZero) {
    NoPrinter();
    TForm1& form = Open();
    boxes.clear();
    Step(form.WUpDown, +1);
    EXPECT_EQ(boxes.texts(), std::vector<QString>{"Division by zero."});
    // What the handler did before the counts stays done.
    EXPECT_EQ(form.WEdit->text(), "2.062");
    EXPECT_EQ(form.HUpDown->Max(), 28);
    EXPECT_EQ(form.TagsAcrossEdit->text(), "TagsAcrossEdit");
    EXPECT_EQ(form.TagsDownEdit->text(), "TagsDownEdit");
    // The window goes on working.
    Step(form.HUpDown, +1);
    EXPECT_EQ(form.HEdit->text(), "1.312");
    EXPECT_EQ(boxes.seen().size(), 1u);
}

TEST_F(WindowTest, ExitAndTheCloseBoxCloseTheWindow) {
    for (bool byExit : {true, false}) {
        TForm1& form = Open();
        if (byExit)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else
            form.close();
        EXPECT_FALSE(form.isVisible()) << byExit;
        // The only window: closing it ends the event loop (the program test
        // sees the process end).
        EXPECT_TRUE(form.testAttribute(Qt::WA_QuitOnClose)) << byExit;
        EXPECT_TRUE(boxes.seen().empty());
    }
}
