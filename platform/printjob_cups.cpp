#include "core/error.h"
#include "platform/cupsinfo.h"
#include "platform/joboptions.h"
#include "platform/printjob.h"
#include "platform/strokeadjustment.h"
#include "platform/validity.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

namespace platform {

void PrintJob::CheckQueue(const Selection& selection) {
    if (!cups::QueueExists(selection.printer.toStdString()))
        throw Error(kNotValid);
}

bool PrintJob::OpenSpool(QPrinter& printer) {
    // Qt's CUPS engine writes the page to this file and leaves the
    // hand-over to HandOver, which then learns the scheduler's answer.
    spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/brelloc-job-XXXXXX");
    if (!spool_->open()) {
        spool_.reset();
        return false;
    }
    printer.setOutputFileName(spool_->fileName());
    return true;
}

int PrintJob::HandOver(QPrinter& printer, const Selection& selection) {
    const std::string queue = selection.printer.toStdString();
    const bool ended = painter_->end();
    painter_.reset();
    printer.setFullPage(false);
    printer.setOutputFileName(QString());
    spool_->seek(0);
    const QByteArray document = WithoutStrokeAdjustment(spool_->readAll());
    spool_.reset();
    if (!ended || document.isEmpty())
        throw Error("Printer \"" + queue + "\" refused the job: the page could not be made");
    // The window's pending events are handled while the page goes out, as
    // a job's abort callback would; the job always goes on.
    return cups::SubmitPdf(queue, std::string(), document.toStdString(),
                           JobOptionsFor(selection, printer.duplex()),
                           [] { QCoreApplication::processEvents(); });
}

} // namespace platform
