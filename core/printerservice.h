#pragma once
// The printer service: one object for the whole process, reached as Printer().
// It lists the printers once, keeps the selected one, measures it in its own
// dots, runs the set-up dialog and the one-page print job, and owns the
// canvas and its pen for the whole run. It knows no widget and no printer
// library, so the arithmetic and the drawing may use it.
#include "core/canvas.h"
#include "core/setupdialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

class PrinterService {
  public:
    virtual ~PrinterService() = default;

    // The start's read: the printers' list and the selected printer's
    // measurement asked for ahead, while the program makes its window. The
    // calls below take its answers, waiting for them while they are on their
    // way. A service that reads nothing ahead ignores it.
    virtual void ReadAhead() {}
    // Whether that read is still on its way. A printing system that cannot
    // be reached at all is known at once: the read has ended then.
    virtual bool ReadingAhead() { return false; }
    // Runs `then` once that read has ended, from the event loop of the thread
    // that asks (with no read on its way, at once).
    virtual void WhenReadAhead(std::function<void()> then) { then(); }

    // The printers' names, made at first use and never refreshed.
    virtual const std::vector<std::string>& Printers() = 0;
    // The selected printer's index in Printers(). At first use the system's
    // default printer is selected, else the first one; with no printer it
    // throws Error("There is no default printer currently selected").
    virtual int PrinterIndex() = 0;

    // The printable area of the selected printer for its paper and
    // orientation, in its own dots. Throws Error("Printer selected is not
    // valid") when the printer cannot be measured.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    // The printer's horizontal resolution in dots per inch.
    virtual int PixelsPerInchX() = 0;

    // Runs the printer set-up dialog, modal. A confirmed choice of printer,
    // paper, orientation and copies becomes the selected one; cancel changes
    // nothing. Returns whether the user confirmed.
    virtual bool ExecuteSetupDialog(SetupDialog& dialog) = 0;

    // Selects the printer of that name ("queue" or "queue/instance") with
    // its own defaults, as if confirmed in the set-up dialog without other
    // changes: for a print that names its printer and shows no dialog.
    // Throws Error("Printer \"NAME\" does not exist") when the printing
    // system has no such destination.
    virtual void SelectPrinter(const std::string& name) = 0;
    // The number of copies every later job asks for (1 at start).
    virtual void SetCopies(int copies) = 0;

    // A Print is about to open its job: what the job can ask the printing
    // system ahead, while the window shows its notice, it starts asking;
    // it returns at once and throws nothing. The job given up on is
    // cancelled.
    virtual void PrepareJob() {}
    // Opens the one-page job. Throws Error("Printing in progress") while a
    // job is open and Error("Printer selected is not valid") when the
    // printer cannot take one.
    virtual void BeginDoc() = 0;
    // Ends the page and hands the job to the printing system; a job the
    // system refuses throws an Error naming the printer and the reason.
    virtual void EndDoc() = 0;
    virtual bool Printing() const = 0;

    // The canvas draws into the open job's page.
    virtual sheet::Canvas& Canvas() = 0;

    // The pen lives as long as the service: colour and width (in printer
    // dots) survive every job and every change of printer.
    virtual void SetPenColor(Rgb color) = 0;
    virtual Rgb PenColor() const = 0;
    virtual void SetPenWidth(int dots) = 0;
    virtual int PenWidth() const = 0;
};

} // namespace platform
