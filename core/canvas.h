#pragma once
// What the sheet drawing needs of a canvas: three calls in printer dots,
// origin at the printable area's top-left corner, y growing downward.
//
//   MoveTo(x, y)  makes (x, y) the current position; draws nothing.
//   LineTo(x, y)  draws with the pen from the current position to (x, y),
//                 covering its start and stopping just short of (x, y),
//                 then makes (x, y) the current position.
//   Arc(x1, y1, x2, y2, x3, y3, x4, y4)
//                 draws, unfilled, part of the ellipse inscribed in the box
//                 (x1, y1)-(x2, y2): from where the ray from the box's centre
//                 through (x3, y3) crosses the ellipse, counterclockwise as
//                 the page is seen, to where the ray through (x4, y4) crosses
//                 it. Two equal rays give the whole ellipse. Arc neither uses
//                 nor moves the current position.
//
// Nothing is clipped or checked: what falls outside the page is the
// device's to discard.
namespace sheet {

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
};

} // namespace sheet
