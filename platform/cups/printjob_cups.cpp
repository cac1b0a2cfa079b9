#include "core/error.h"
#include "platform/cups/connection.h"
#include "platform/cups/cupsjob.h"
#include "platform/cups/destination.h"
#include "platform/cups/destinationcache.h"
#include "platform/joboptions.h"
#include "platform/printjob.h"
#include "platform/validity.h"

#include <utility>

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
    opened_ = false;
    // The queue as it was found and measured, asked nothing again: one
    // that has gone meanwhile shows when the job is made.
    destination_ = cups::Destinations().Find(selection.printer.toStdString());
    if (!destination_)
        throw Error(kNotValid);
    cups::Connection& scheduler = cups::Scheduler();
    if (leftJob_ > 0) {
        http_t* http = scheduler.Http();
        if (http && cups::CupsJob::Cancel(http, leftQueue_, leftJob_))
            leftJob_ = 0;
        scheduler.CheckLastRequest();
        // Still silent: the job would wait as long again.
        scheduler.ThrowIfSilent();
    }
    document_.reset();
    canvas_.Begin(PageOf(selection, measure));
    opened_ = true;
}

void PrintJob::Prepare(const Selection& selection) {
    try {
        const std::shared_ptr<cups::Destination> destination =
            cups::Destinations().Find(selection.printer.toStdString());
        if (!destination)
            return;
        if (http_t* http = cups::Scheduler().Http())
            destination->UserOptions(http);
    } catch (const Error&) {
    }
}

void PrintJob::Create(const Selection& selection) {
    createFailure_ = nullptr;
    if (!opened_) // what Open threw is told where it was opened
        return;
    madeDestination_ = destination_;
    made_ = std::make_unique<cups::CupsJob>(cups::Scheduler(), *madeDestination_);
    try {
        JobOptions options = JobOptionsFor(selection);
        cups::Connection& scheduler = cups::Scheduler();
        // (Without a scheduler there are none, and the job is not made.)
        if (http_t* http = scheduler.Http())
            AddDestinationOptions(options, madeDestination_->UserOptions(http));
        made_->Create(options);
    } catch (...) {
        createFailure_ = std::current_exception();
    }
}

void PrintJob::Discard() {
    if (made_ && !made_->Cancel())
        KeepToCancel(madeDestination_->Queue(), made_->Id());
    made_.reset();
    madeDestination_.reset();
    createFailure_ = nullptr;
}

void PrintJob::EndPage() {
    document_ = canvas_.Finish();
}

int PrintJob::HandOver(LazyPrinter&, const Selection& selection) {
    const QByteArray document =
        document_ ? *std::exchange(document_, std::nullopt) : canvas_.Finish();
    cups::Connection& scheduler = cups::Scheduler();
    if (!made_) // not made while the page was drawn
        Create(selection);
    // The job keeps its destination, whatever the window's events do to the
    // kept one meanwhile.
    const std::shared_ptr<cups::Destination> destination = std::move(madeDestination_);
    const std::unique_ptr<cups::CupsJob> made = std::move(made_);
    const std::exception_ptr createFailure = std::exchange(createFailure_, nullptr);
    cups::CupsJob& job = *made;
    try {
        if (createFailure)
            std::rethrow_exception(createFailure);
        // The window is served while the page goes out: this runs on the
        // printer service's worker, the window's thread waiting in its
        // event loop.
        job.SendDocument(document, [] {});
        job.Finish();
    } catch (const Error&) {
        if (job.Id() > 0 && job.AnswerMissing()) {
            // The job was made, and then an answer went missing: the job,
            // asked afresh, tells whether it is there to print.
            switch (job.AskFate()) {
            case cups::CupsJob::Fate::Taken:
                return job.Id();
            case cups::CupsJob::Fate::Ended:
                throw Error("Printer \"" + destination->Name() +
                            "\" refused the job: " + job.FateReason());
            case cups::CupsJob::Fate::Waiting:
                break;
            case cups::CupsJob::Fate::Unknown:
                // The scheduler is silent: it is told at the next contact,
                // rather than waited for once more now.
                if (scheduler.Silent()) {
                    scheduler.Close();
                    KeepToCancel(destination->Queue(), job.Id());
                    throw;
                }
                break;
            }
        }
        // Given up: the job made is cancelled, so none is left half sent.
        if (!job.Cancel())
            KeepToCancel(destination->Queue(), job.Id());
        throw;
    }
    return job.Id();
}

void PrintJob::KeepToCancel(const std::string& queue, int id) {
    leftQueue_ = queue;
    leftJob_ = id;
}

} // namespace platform
