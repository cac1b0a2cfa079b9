#include "platform/selection.h"

#include "platform/driveroptions.h"

#include <QPrinter>

namespace platform {

QString PaperName(const Selection& selection) {
    return selection.media.isEmpty() ? selection.paper.key() : selection.media;
}

void ApplySelection(const Selection& selection, QPrinter& printer) {
    printer.setPrinterName(selection.printer);
    if (selection.paper.isValid())
        printer.setPageSize(selection.paper);
    printer.setPageOrientation(selection.orientation);
    // Qt keeps the margins it had where they are wide enough for the paper;
    // the printer's own for the paper are its smallest ones.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setCopyCount(selection.copies);
    printer.setCollateCopies(selection.collate);
    printer.setDuplex(selection.duplex);
    SetDriverOptions(printer, selection.driverOptions);
}

} // namespace platform
