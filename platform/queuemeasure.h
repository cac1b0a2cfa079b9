#pragma once
// The selected queue measured in its own dots. The printable area comes
// from the driver's exact imageable area (in points) × the printer's
// resolution / 72, turned as the driver turns a landscape page; the QPrinter
// is set to that resolution, so one device unit is one printer dot.
//
// Where CUPS is, it is asked for the queue's resolution, default paper and
// imageable area; elsewhere Qt's own figures for the printer serve.
#include "platform/lazyprinter.h"
#include "platform/printablearea.h"
#include "platform/selection.h"

class QPrinter;

namespace platform {

struct QueueMeasure {
    int width = 0;
    int height = 0;
    int dpi = 0;
    double originX = 0; // the printable area's corner from the sheet's, in dots
    double originY = 0;
};

// Measures the selected queue; `printer` is made only where the driver's
// figures do not suffice, and then has the selection applied.
// With `paperFromDriver` set the driver's default paper becomes the
// selection's, and the flag is cleared. Throws Error("Printer selected is
// not valid") when the queue cannot be reached.
QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter& printer);

// The sheet as Qt knows it, for a printer whose driver tells nothing more:
// the paper and Qt's smallest margins for it.
PaperBox PaperFromQt(const QPrinter& printer);

// The measure of `box` for the selection's orientation at `dpi` (the
// printer's own resolution when 0); sets `printer`, once made, to that
// resolution. Throws an Error naming the paper when the sheet is larger than
// a PDF page can be, since the job's page is always the sheet measured, and
// Error ("Printer selected is not valid") when its imageable area is empty.
QueueMeasure MeasureInDots(const Selection& selection, const PaperBox& box, int landscapeTurn,
                           int dpi, LazyPrinter& printer);

} // namespace platform
