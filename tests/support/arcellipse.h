#pragma once
// The ellipse of an Arc call, to hold what reached a page against: the
// ellipse inscribed in the call's box, in the call's dots, with angles in
// degrees counterclockwise as the page is seen (y grows downward).
#include "core/recordingcanvas.h"
#include "tests/support/pdfpaths.h"

namespace testing_support {

// A drawn run of curves seen from the ellipse's centre, sampled along the
// curves themselves and not only at their ends.
struct ArcTrace {
    bool curves = true; // every segment after the first move is a curve
    double sweep = 0;   // the counterclockwise turn about the centre
    double off = 0;     // the farthest any sample lies from the ellipse, in dots
    double left = 1e9;  // the extent of the samples across
    double right = -1e9;
};

class ArcEllipse {
  public:
    explicit ArcEllipse(const sheet::CanvasCall& arc);

    // Where the ray from the centre through (px, py) crosses the ellipse.
    PdfPoint Crossing(int px, int py) const;
    PdfPoint Start() const { return Crossing(arc_.a[4], arc_.a[5]); }
    PdfPoint End() const { return Crossing(arc_.a[6], arc_.a[7]); }
    // The turn the call asks for, from its start ray counterclockwise to its
    // end ray, in (0, 360]: equal rays go all the way round.
    double Sweep() const;

    // The ellipse by its parameter t in radians: the centre plus
    // (rx cos t, -ry sin t), so that t grows counterclockwise on the page.
    // The arc runs from StartParameter() over ParameterSweep(), in (0, 2 pi].
    PdfPoint At(double t) const;
    double StartParameter() const;
    double ParameterSweep() const;
    double LargerRadius() const;

    double AngleOf(PdfPoint p) const;
    // How far p lies off the ellipse, roughly in dots.
    double Off(PdfPoint p) const;
    ArcTrace Trace(const PdfPath& path) const;

  private:
    sheet::CanvasCall arc_;
    double cx_, cy_, rx_, ry_;
};

} // namespace testing_support
