#pragma once
// The selected queue measured in its own dots. The printable area comes
// from the driver's imageable area (in points) × the printer's resolution
// / 72, turned as the driver turns a landscape page.
//
// Where CUPS is, its library tells the queue's resolution, default paper and
// imageable area (from the queue's PPD, or from what the printer itself
// says); elsewhere Qt's own figures for the printer serve.
#include "platform/lazyprinter.h"
#include "platform/printablearea.h"
#include "platform/selection.h"

namespace platform {

struct QueueMeasure {
    int width = 0;
    int height = 0;
    int dpi = 0;
    double originX = 0; // the printable area's corner from the sheet's, in dots
    double originY = 0;
};

// Measures the selected queue; `printer` is made only where the route needs
// Qt's figures. With `paperFromDriver` set the driver's default paper becomes
// the selection's, and the flag is cleared. Throws Error("Printer selected
// is not valid") when the queue cannot be reached or measured.
QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter& printer);

// The measure of `box` for the selection's orientation at `dpi`. Throws an
// Error naming the paper when the sheet is larger than a PDF page can be,
// since the job's page is always the sheet measured, and Error("Printer
// selected is not valid") when its imageable area cannot be printed.
QueueMeasure MeasureInDots(const Selection& selection, const PaperBox& box, int landscapeTurn,
                           int dpi);

} // namespace platform
