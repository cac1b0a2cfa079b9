/*
 * Measures the selected queue from Qt's figures alone: the printer takes its resolution and the
 * selection first, and its paper is read afterwards.
 */
#include "core/error.h"
#include "platform/queuemeasure.h"
#include "platform/validity.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
// Qt tells nothing of how the driver turns a landscape page.
constexpr int kQuarterTurn = 90;
} // namespace

QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter& lazy) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(selection.printer);
    if (info.isNull())
        throw Error(kNotValid);
    if (paperFromDriver)
        selection.paper = info.defaultPageSize();
    // Reached only for a printer Qt knows; the throw above leaves both flag and selection as they
    // were.
    paperFromDriver = false;
    QPrinter& printer = lazy.Get();
    printer.setResolution(QPrinter(info, QPrinter::HighResolution).resolution());
    ApplySelection(selection, printer);
    return MeasureInDots(selection, PaperFromQt(printer), kQuarterTurn, 0, lazy);
}

} // namespace platform
