#pragma once
// The sheet canvas writing the job's one page as a PDF of its own, for the
// printing system to take from memory: one content stream, Flate
// compressed; the lines that follow each other from one MoveTo as one path;
// each arc as cubic pieces, as few as keep the curve within 0.02 dot of the
// true ellipse; every coordinate in printer dots to a hundredth, the page's
// matrix placing them on the sheet. The pen is the painter canvas's: its
// width in dots, round ends and joins, solid, plain colour.
#include "core/canvas.h"
#include "core/printerservice.h"

#include <QByteArray>

namespace platform {

// The page: the sheet as the page is seen (in points), the printer's dots,
// and where the printable area lies on the sheet. The area clips the page.
struct PdfPageSetup {
    double sheetWidth = 0; // points
    double sheetHeight = 0;
    int dpi = 0;
    double originX = 0; // the printable area's corner, in dots from the sheet's top-left
    double originY = 0;
    int areaWidth = 0; // dots
    int areaHeight = 0;
};

class PdfCanvas : public sheet::Canvas {
  public:
    // Starts a new, empty page; what an earlier page held is dropped.
    void Begin(const PdfPageSetup& page);
    // The whole file of the page drawn since Begin. Drawing before Begin or
    // after Finish goes nowhere.
    QByteArray Finish();
    bool Open() const { return open_; }

    void SetPen(Rgb color, int widthDots);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;

  private:
    void EndLines();
    void ApplyPen();
    void Point(double x, double y);

    PdfPageSetup page_;
    QByteArray content_;
    bool open_ = false;
    bool inLines_ = false; // a path of lines is open, awaiting its stroke
    Rgb color_ = 0;
    int width_ = 1;
    bool penDirty_ = true;
    int curX_ = 0;
    int curY_ = 0;
};

} // namespace platform
