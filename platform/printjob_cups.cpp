#include "core/error.h"
#include "platform/jobconnection.h"
#include "platform/joboptions.h"
#include "platform/printjob.h"
#include "platform/validity.h"

#include <QCoreApplication>
#include <QPrinter>

namespace platform {

namespace {

// The page as the job's document sees it: the paper in whole points, as
// Qt's own PDF pages have it, turned for landscape.
PdfPageSetup PageOf(const Selection& selection, const QueueMeasure& measure) {
    QSize sheet = selection.paper.sizePoints();
    if (selection.orientation == QPageLayout::Landscape)
        sheet.transpose();
    return {double(sheet.width()), double(sheet.height()), measure.dpi,   measure.originX,
            measure.originY,       measure.width,          measure.height};
}

} // namespace

void PrintJob::Open(QPrinter& printer, const Selection& selection, const QueueMeasure& measure) {
    // The queue was listed and measured before; whether it is still there
    // and would take the job, it tells without making one: the job itself
    // goes whole when the page is done.
    ClearVectorState();
    options_ = JobOptionsFor(selection, printer.duplex());
    const cups::Checked checked =
        cups::Jobs().Validate(selection.printer.toStdString(), std::string(), options_);
    if (checked.vanished)
        throw Error(kNotValid);
    // A queue that refuses jobs is reported when the page is handed over,
    // as any other refusal is.
    refusal_ = checked.refusal;
    canvas_.Begin(PageOf(selection, measure));
}

int PrintJob::HandOver(QPrinter&, const Selection& selection) {
    const std::string queue = selection.printer.toStdString();
    const QByteArray document = canvas_.Finish();
    if (!refusal_.empty())
        throw Error("Printer \"" + queue + "\" refused the job: " + refusal_);
    // The window's pending events are handled while the page goes out, as
    // a job's abort callback would; the job always goes on.
    return cups::Jobs().Print(queue, std::string(), options_, document,
                              [] { QCoreApplication::processEvents(); });
}

} // namespace platform
