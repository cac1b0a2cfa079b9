#pragma once
// The one-page job. Where CUPS is, the job opens on the queue as it was
// found and measured (one gone meanwhile is found out when the job is
// made), its page is the program's own PDF (drawn on a
// PdfCanvas in memory), the job is made while the page is drawn and its
// page sent when it closes, through the CUPS library (cups/cupsjob), so the
// scheduler's answer is known and no file is written. Elsewhere the page is painted on the
// QPrinter and Qt prints it; only the painter's end tells.
#include "core/printerservice.h"
#include "platform/lazyprinter.h"
#include "platform/queuemeasure.h"
#include "platform/selection.h"

#ifdef BRELLOC_HAVE_CUPS
#include "platform/pdf/pdfcanvas.h"
#else
#include "platform/qt/paintercanvas.h"
#endif

#include <exception>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace platform {

#ifdef BRELLOC_HAVE_CUPS
namespace cups {
class CupsJob;
class Destination;
} // namespace cups
#endif

class PrintJob {
  public:
    PrintJob();
    ~PrintJob();

    // Opens the job on the selected queue as measured. Throws
    // Error("Printer selected is not valid") when the queue has gone or the
    // printer cannot take a job; nothing has been drawn then. `printer` is
    // made only where Qt prints.
    void Open(LazyPrinter& printer, const Selection& selection, const QueueMeasure& measure);

    // Readies what the first job on the selected queue needs from the
    // scheduler (the connection, the queue's job facts and defaults) while
    // nobody waits for it; what fails here is met again by the job.
    static void Prepare(const Selection& selection);

    // Makes the opened job at the scheduler, on the worker while the page
    // is drawn; what it meets is told by HandOver, as if met there. Where
    // Qt prints it does nothing: the painter's end makes the job.
    void Create(const Selection& selection);
    // Gives up on the job Create made without a page: it is cancelled.
    void Discard();

    // The page of the open job, in printer dots from the printable area's
    // top-left corner, clipped to the area; outside a job it draws nowhere.
    sheet::Canvas& Canvas() { return canvas_; }
    void SetPen(Rgb color, int widthDots) { canvas_.SetPen(color, widthDots); }

    // Ends the page, on the thread that drew it, while the job is still
    // being made: where CUPS is, the page's document is then ready to go
    // as soon as the scheduler has the job. Where Qt prints it does
    // nothing: the page ends with its painter, in HandOver.
    void EndPage();

    // Ends the page (unless EndPage did) and hands it over; returns the
    // scheduler's job id (0 where Qt prints it). Throws an Error naming the
    // printer when the job is refused, Error("The printing system does not
    // answer") when the scheduler stays silent past a step's time limit; a
    // job given up on is cancelled. Where CUPS is, an answer lost after the
    // job was made is settled by the job's own state: one the scheduler
    // holds to print is handed over.
    int HandOver(LazyPrinter& printer, const Selection& selection);

  private:
#ifdef BRELLOC_HAVE_CUPS
    PdfCanvas canvas_;
    // The page's document once EndPage has ended it.
    std::optional<QByteArray> document_;
    // The job Create made for the open page, and what it threw.
    std::unique_ptr<cups::CupsJob> made_;
    std::exception_ptr createFailure_;
    std::shared_ptr<cups::Destination> madeDestination_;
    bool opened_ = false; // Open ended without a throw
    // A job given up on while the scheduler was gone or silent, and not
    // cancelled then: it is, at the next contact.
    void KeepToCancel(const std::string& queue, int id);

    // The job's destination as it was found and measured; the job shares
    // it, so what the window does meanwhile changes nothing of it.
    std::shared_ptr<cups::Destination> destination_;
    std::string leftQueue_;
    int leftJob_ = 0;
#else
    PainterCanvas canvas_;
    std::unique_ptr<QPainter> painter_;
#endif
};

} // namespace platform
