#pragma once
// The real window on a private CUPS scheduler, as the print tests drive it:
// the test printers, a fresh printer service, the window opened on the
// chosen printer, clicks and key presses on its controls, the colour dialog
// answered as a user would, and the captured job and log file read back.
#include "core/recordingcanvas.h"
#include "measure/sizes.h"
#include "sheet/outlines.h"
#include "tests/support/errorboxes.h"
#include "tests/support/pdfpaths.h"
#include "tests/support/privatecups.h"
#include "ui/taghangers1.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace print_tests {

// A test printer: its queue, its driver, and where its printable area lies
// on the sheet (in its dots from the sheet's top-left corner).
struct TestPrinter {
    const char* queue;
    const char* ppd;
    int dpi;
    double originX;
    double originY;
};

// 600 dpi, a printable area of exactly 4800 x 6600 dots.
inline const TestPrinter kTags600{"Tags600", "tags600.ppd", 600, 150, 0};
// 300 dpi, a printable area of 2432 x 3150 dots.
inline const TestPrinter kNarrow300{"Narrow300", "narrow300.ppd", 300, 59, 75};

// How the window's start finds the scheduler.
enum class Start {
    Answering, // the window opens with the printer measured
    Held,      // held still from before the start's read until Release
};

class PrintWindow {
  public:
    // Starts the scheduler with `printers`, the first one the default, and
    // opens the window on it (with none, on no printer at all), its printer
    // read ahead as the program's start reads it.
    explicit PrintWindow(const std::vector<TestPrinter>& printers, Start start = Start::Answering);
    ~PrintWindow();

    TForm1& window() { return *window_; }
    testing_support::PrivateCups& cups() { return *cups_; }
    testing_support::ErrorBoxes& boxes() { return *boxes_; }

    void ChooseKind(int index);
    // Moves the width up-down by `steps` (negative: down) with the arrow keys.
    void MoveWidth(int steps);
    void ClickPrint();
    void ClickContinue();
    // Opens Select Print Color, picks `color` in the dialog and confirms or
    // cancels; returns the colour the dialog opened on.
    QColor PickColor(QColor color, bool confirm);

    // Picks `printer` in the printer set-up dialog and confirms it.
    void ChangePrinter(const TestPrinter& printer);

    // The scheduler's id of the last job handed over (0: none yet).
    int LastJobId();
    // The one page of job `id` as captured by `printer`'s queue, its points
    // and line widths in printer dots from the printable area's corner, one
    // path for each line (see OneStrokePerLine).
    testing_support::PdfPage CapturedPage(const TestPrinter& printer, int id);

    // The log file's bytes ("" when there is none).
    QByteArray LogBytes() const;
    QString LogPath() const;

  private:
    std::unique_ptr<testing_support::PrivateCups> cups_;
    std::unique_ptr<testing_support::ErrorBoxes> boxes_;
    std::unique_ptr<TForm1> window_;
};

// What a print of `kind` draws with both marks as given, found by the sheet
// code itself on a recording canvas.
std::vector<sheet::CanvasCall> SheetCalls(sheet::Kind kind, const measure::TagDims& dims,
                                          int pageWidth, int pageHeight, bool opening, bool hole);

// The log file's bytes for `lines`: each line and CR LF.
QByteArray LogFile(const std::vector<std::string>& lines);

} // namespace print_tests
