#include "platform/qt/setupdialogadapter.h"

#include "platform/driveroptions.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// The paper confirmed on the page set-up of Qt's dialog, or an invalid one
// when the user did not confirm that page. Qt hands the choice to the
// QPrinter only as a whole page layout, with the margins its page set-up
// starts from (the paper's smallest, in hundredths of the locale's unit, not
// the QPrinter's), and the CUPS engine compares them in whole points with the
// driver's exact unprintable margins: wherever a margin is a fraction of a
// point the layout, and the paper with it, is dropped in silence. So the
// paper is read where the user picked it.
QPageSize PaperConfirmed(const QPrintDialog& dialog) {
    // The page set-up's list of papers (each item holds its QPageSize),
    // inside the Properties dialog that Qt's print dialog keeps.
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    const auto* page = list ? qobject_cast<const QDialog*>(list->window()) : nullptr;
    if (!page || page == &dialog || page->result() != QDialog::Accepted)
        return QPageSize();
    return list->currentData().value<QPageSize>();
}

} // namespace

void SetupDialogAdapter::Apply(const Selection& selection) {
    applied_ = selection;
    ApplySelection(applied_, printer_);
}

bool SetupDialogAdapter::ReadBack(const QPrintDialog& dialog) {
    if (dialog.result() != QDialog::Accepted) {
        ApplySelection(applied_, printer_); // whatever the dialog left is undone
        return false;
    }
    Selection& taken = confirmed_;
    taken.printer = printer_.printerName();
    const QPageSize paper = PaperConfirmed(dialog);
    taken.paper = paper.isValid() ? paper : printer_.pageLayout().pageSize();
    taken.media.clear();
    paperOfPrinter_ = false;
    for (const QPageSize& size : QPrinterInfo::printerInfo(taken.printer).supportedPageSizes())
        paperOfPrinter_ = paperOfPrinter_ || size.key() == taken.paper.key();
    taken.orientation = printer_.pageLayout().orientation();
    taken.copies = printer_.copyCount();
    taken.collate = printer_.collateCopies();
    taken.duplex = printer_.duplex();
    taken.driverOptions = DriverOptions(printer_);
    return true;
}

} // namespace platform
