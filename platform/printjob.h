#pragma once
// The one-page job. Where CUPS is, the queue is asked whether it would take
// the job when it opens, its page is the program's own PDF (drawn on a
// PdfCanvas in memory) and the job goes with it as its document when it
// closes, so the scheduler's answer is known and no file is written. Elsewhere the page is painted
// on the QPrinter and Qt prints it; only the painter's end tells.
#include "core/printerservice.h"
#include "platform/queuemeasure.h"
#include "platform/selection.h"

#ifdef BRELLOC_HAVE_CUPS
#include "platform/pdfcanvas.h"
#else
#include "platform/paintercanvas.h"
#endif

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

class PrintJob {
  public:
    PrintJob();
    ~PrintJob();

    // Opens the job on the selected queue as measured, with the options
    // that `printer` (to which the selection is applied) holds. Throws
    // Error("Printer selected is not valid") when the queue has gone or the
    // printer cannot take a job; nothing has been drawn then.
    void Open(QPrinter& printer, const Selection& selection, const QueueMeasure& measure);

    // The page of the open job, in printer dots from the printable area's
    // top-left corner, clipped to the area; outside a job it draws nowhere.
    sheet::Canvas& Canvas() { return canvas_; }
    void SetPen(Rgb color, int widthDots) { canvas_.SetPen(color, widthDots); }

    // Ends the page and hands it over; returns the scheduler's job id (0
    // where Qt prints it). Throws an Error naming the printer when the job
    // is refused, and then no job of it is left at the scheduler.
    int HandOver(QPrinter& printer, const Selection& selection);

  private:
    // Lets the page's arithmetic run at full speed whatever ran before it.
    static void ClearVectorState();

#ifdef BRELLOC_HAVE_CUPS
    PdfCanvas canvas_;
    std::vector<std::pair<std::string, std::string>> options_; // the job's, as opened
    std::string refusal_; // the scheduler's reason when it would not take the job
#else
    PainterCanvas canvas_;
    std::unique_ptr<QPainter> painter_;
#endif
};

} // namespace platform
