// What the set-up dialog's adapter leaves on the printer after a run: a
// cancelled dialog's changes undone, a confirmed dialog's taken as the
// selection. The dialog's changes are made on the printer directly, as Qt's
// dialog makes them.
#include "platform/driveroptions.h"
#include "platform/qt/setupdialogadapter.h"
#include "testprinters.h"

#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace testing_support;

// Two queues are enough here, as the run only moves from one printer to another.
[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment({kTestQueues[0], kTestQueues[1]}));

// The selection in place before the dialog. Orientation, copies and collation keep their defaults,
// which the cancelled case expects back as portrait, 1 and false.
platform::Selection LetterPortrait() {
    platform::Selection selection;
    selection.printer = "Letter300";
    selection.paper = QPageSize(QPageSize::Letter);
    return selection;
}

// What a user changes in the dialog, left on the printer.
void ChangeInDialog(QPrinter& printer) {
    // Every value here differs from LetterPortrait's, so a setting that is not undone after a
    // cancel, or not taken after a confirm, shows up.
    printer.setPrinterName("A4Margins600");
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(4);
    printer.setCollateCopies(true);
    // A flat list with the option's keyword followed by its value.
    platform::SetDriverOptions(printer, {"Resolution", "300dpi"});
}

// One way of ending the dialog and the state expected after it. The same expected values serve for
// the printer and, when confirmed, for the selection taken from it.
struct RunCase {
    const char* name;
    QDialog::DialogCode result;
    // What the printer, and a confirmed selection, hold afterwards.
    QString printer;
    QString paper;
    QPageLayout::Orientation orientation;
    int copies;
    bool collate;
    QStringList driverOptions;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class SetupRun : public ::testing::TestWithParam<RunCase> {};

// Follows the adapter's order of calls: Apply puts the starting selection on the printer, the
// user's changes follow, and ReadBack settles them by the dialog's result.
TEST_P(SetupRun, LeavesThePrinterAsTheUserEndedIt) {
    const RunCase& c = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    platform::SetupDialogAdapter adapter(printer);
    adapter.Apply(LetterPortrait());
    QPrintDialog dialog(&printer);
    ChangeInDialog(printer);
    // The dialog is never shown; setting its result stands in for the user pressing OK or Cancel.
    dialog.setResult(c.result);

    EXPECT_EQ(adapter.ReadBack(dialog), c.result == QDialog::Accepted);
    EXPECT_EQ(printer.printerName(), c.printer);
    // Compared by key, the size's PPD-style name such as "Letter" or "A4", which does not depend
    // on the language.
    EXPECT_EQ(printer.pageLayout().pageSize().key(), c.paper);
    EXPECT_EQ(printer.pageLayout().orientation(), c.orientation);
    EXPECT_EQ(printer.copyCount(), c.copies);
    EXPECT_EQ(printer.collateCopies(), c.collate);
    EXPECT_EQ(platform::DriverOptions(printer), c.driverOptions);
    // Confirmed is looked at only after an accepted dialog; a cancelled run is judged by the
    // printer alone.
    if (c.result == QDialog::Accepted) {
        const platform::Selection& taken = adapter.Confirmed();
        EXPECT_EQ(taken.printer, c.printer);
        EXPECT_EQ(taken.paper.key(), c.paper);
        EXPECT_EQ(taken.orientation, c.orientation);
        EXPECT_EQ(taken.copies, c.copies);
        EXPECT_EQ(taken.collate, c.collate);
        EXPECT_EQ(taken.driverOptions, c.driverOptions);
        EXPECT_TRUE(adapter.PaperOfPrinter());
    }
}

// Both cases start from Letter300 and make the same changes. Cancelled must bring back Letter,
// portrait, one uncollated copy and an empty option list; Confirmed must keep A4Margins600, A4,
// landscape, four collated copies and the 300dpi option.
INSTANTIATE_TEST_SUITE_P(Ends, SetupRun,
                         ::testing::Values(RunCase{"Cancelled",
                                                   QDialog::Rejected,
                                                   "Letter300",
                                                   "Letter",
                                                   QPageLayout::Portrait,
                                                   1,
                                                   false,
                                                   {}},
                                           RunCase{"Confirmed",
                                                   QDialog::Accepted,
                                                   "A4Margins600",
                                                   "A4",
                                                   QPageLayout::Landscape,
                                                   4,
                                                   true,
                                                   {"Resolution", "300dpi"}}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
