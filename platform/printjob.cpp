#include "platform/printjob.h"

#include "core/error.h"
#include "platform/validity.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

namespace platform {

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

void PrintJob::Open(QPrinter& printer, const QueueMeasure& measure) {
    printer.setResolution(measure.dpi);
    // The painter starts at the sheet's corner and is moved onto the
    // printable area's own, exactly; Qt's margins (whole points, not turned
    // for landscape) play no part. Only during the job: between jobs the
    // printer keeps its own margins, as its dialog shows them.
    printer.setFullPage(true);
    printer.setDocName(QString());
    if (!OpenSpool(printer))
        throw Error(kNotValid);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer)) {
        painter_.reset();
        printer.setFullPage(false);
        printer.setOutputFileName(QString());
        spool_.reset();
        throw Error(kNotValid);
    }
    painter_->translate(measure.originX, measure.originY);
    painter_->setClipRect(QRectF(0, 0, measure.width, measure.height));
}

} // namespace platform
