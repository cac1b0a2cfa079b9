#pragma once
// The one-page job: the page is painted on the QPrinter and handed to the
// printing system. Where CUPS is, Qt's engine writes the page to a spool
// file and the job hands it to the scheduler itself, so the scheduler's
// answer is known; elsewhere Qt prints it and only the painter's end tells.
#include "platform/queuemeasure.h"
#include "platform/selection.h"

#include <memory>

class QPainter;
class QPrinter;
class QTemporaryFile;

namespace platform {

class PrintJob {
  public:
    PrintJob();
    ~PrintJob();

    // Throws Error("Printer selected is not valid") when the queue has gone
    // since it was listed. Qt keeps a vanished queue until the job is sent;
    // the scheduler knows.
    static void CheckQueue(const Selection& selection);

    // Opens the page on `printer`, to which the selection is applied. The
    // painter starts on the printable area's top-left corner and is clipped
    // to it. Throws Error("Printer selected is not valid") when the printer
    // cannot take a job.
    void Open(QPrinter& printer, const QueueMeasure& measure);
    QPainter* Painter() const { return painter_.get(); }

    // Ends the page and hands it over; returns the scheduler's job id (0
    // where Qt prints it). Throws an Error naming the printer when the job
    // is refused.
    int HandOver(QPrinter& printer, const Selection& selection);

  private:
    // Points Qt's engine at a spool file where the job hands the page over
    // itself; false when the file cannot be made.
    bool OpenSpool(QPrinter& printer);

    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QTemporaryFile> spool_;
};

} // namespace platform
