#include "core/error.h"
#include "platform/cups/connection.h"
#include "platform/cups/cupsjob.h"
#include "platform/cups/destination.h"
#include "platform/joboptions.h"
#include "platform/printjob.h"
#include "platform/validity.h"

#include <QCoreApplication>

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

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

void PrintJob::Open(LazyPrinter&, const Selection& selection, const QueueMeasure& measure) {
    // The queue was listed and measured before; whether it is still there
    // is asked afresh, which makes no job: the job itself is made when the
    // page is done.
    cups::Connection& scheduler = cups::JobScheduler();
    destination_ = cups::Destination::Named(scheduler.Http(), selection.printer.toStdString());
    if (!destination_) {
        cups::ThrowIfShutOut();
        scheduler.CheckLastRequest();
        throw Error(kNotValid);
    }
    if (leftJob_ > 0 && cups::CupsJob::Cancel(scheduler.Http(), leftQueue_, leftJob_))
        leftJob_ = 0;
    canvas_.Begin(PageOf(selection, measure));
}

int PrintJob::HandOver(LazyPrinter&, const Selection& selection) {
    const QByteArray document = canvas_.Finish();
    cups::Connection& scheduler = cups::JobScheduler();
    JobOptions options = JobOptionsFor(selection);
    AddDestinationOptions(options, destination_->Options());
    cups::CupsJob job(scheduler.Http(), *destination_);
    try {
        job.Create(options);
        // The window's pending events are handled while the page goes out,
        // as a job's abort callback would; the job always goes on.
        job.SendDocument(document, [] { QCoreApplication::processEvents(); });
        job.Finish();
    } catch (const Error&) {
        if (!job.Cancel()) {
            leftQueue_ = destination_->Queue();
            leftJob_ = job.Id();
        }
        scheduler.CheckLastRequest();
        throw;
    }
    return job.Id();
}

} // namespace platform
