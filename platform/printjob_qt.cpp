/*
 * Finishes a job drawn by a painter directly on the QPrinter; with no separate spool, ending the
 * painter completes it.
 */
#include "core/error.h"
#include "platform/printjob.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

namespace platform {

void PrintJob::CheckQueue(const Selection&) {}

bool PrintJob::OpenSpool(QPrinter&) {
    return true; // Qt prints the page itself
}

int PrintJob::HandOver(QPrinter& printer, const Selection& selection) {
    QCoreApplication::processEvents();
    const bool ended = painter_->end();
    painter_.reset();
    printer.setFullPage(false);
    // Thrown last, so a failed job still leaves the painter released and full-page mode off.
    if (!ended)
        throw Error("Printer \"" + selection.printer.toStdString() + "\" refused the job");
    return 0;
}

} // namespace platform
