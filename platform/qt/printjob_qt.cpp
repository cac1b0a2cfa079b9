#include "core/error.h"
#include "platform/printjob.h"
#include "platform/validity.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

namespace platform {

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

void PrintJob::Open(LazyPrinter& lazy, const Selection& selection, const QueueMeasure& measure) {
    QPrinter& printer = lazy.Get();
    ApplySelection(selection, printer);
    printer.setResolution(measure.dpi);
    // The painter starts at the sheet's corner and is moved onto the
    // printable area's own, exactly; Qt's margins (whole points, not turned
    // for landscape) play no part. Only during the job: between jobs the
    // printer keeps its own margins, as its dialog shows them.
    printer.setFullPage(true);
    printer.setDocName(QString());
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer)) {
        painter_.reset();
        printer.setFullPage(false);
        throw Error(kNotValid);
    }
    painter_->translate(measure.originX, measure.originY);
    painter_->setClipRect(QRectF(0, 0, measure.width, measure.height));
    canvas_.SetPainter(painter_.get());
}

void PrintJob::Prepare(const Selection&) {}

void PrintJob::Create(const Selection&) {}

void PrintJob::Discard() {}

void PrintJob::EndPage() {}

int PrintJob::HandOver(LazyPrinter& lazy, const Selection& selection) {
    canvas_.SetPainter(nullptr);
    QCoreApplication::processEvents();
    const bool ended = painter_->end();
    painter_.reset();
    lazy.Get().setFullPage(false);
    if (!ended)
        throw Error("Printer \"" + selection.printer.toStdString() + "\" refused the job");
    return 0;
}

} // namespace platform
