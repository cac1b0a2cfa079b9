#pragma once
// The sheet canvas painting on a QPainter, in device units: one unit is one
// printer dot. The pen is the canvas's own (colour and width in dots) and is
// put on the painter before the next line or arc whenever it changed.
#include "core/canvas.h"
#include "core/printerservice.h"

class QPainter;

namespace platform {

class PainterCanvas : public sheet::Canvas {
  public:
    // Draw on `painter` from now on (null: nowhere). The painter's origin is
    // the printable area's top-left corner.
    void SetPainter(QPainter* painter);

    void SetPen(Rgb color, int widthDots);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;

  private:
    void ApplyPen();
    QPainter* painter_ = nullptr;
    Rgb color_ = 0;
    int width_ = 1;
    bool penDirty_ = true;
    int curX_ = 0;
    int curY_ = 0;
};

} // namespace platform
