#pragma once
// The printable area of a sheet in a printer's dots, worked out from the
// driver's imageable area, for portrait or landscape, as CUPS's raster
// counts it: each extent is (far edge − near edge) × resolution / 72 + ½,
// cut to a whole dot, all in single-precision floats, so that an extent of
// exactly half a dot comes out as CUPS's own filters make the page.

namespace platform {

// A sheet and its imageable area in points (1/72 inch), on the portrait
// sheet from its lower-left corner, as libcups hands a driver's paper over.
struct PaperBox {
    float width = 0;
    float length = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// The printable area as the page is seen (turned for landscape).
struct PrintableArea {
    int width = 0;      // dots across
    int height = 0;     // and down
    double originX = 0; // the area's top-left corner from the sheet's, in dots
    double originY = 0;
};

// `landscapeTurn` is how the driver turns a landscape page: 90 (the page
// turned a quarter counterclockwise on the sheet, so the sheet's left edge
// becomes the page's top) or -90 (the other way). One dot is 1/dpi inch in
// both directions. Throws Error("Printer selected is not valid") when the
// imageable area is empty or inverted (right ≤ left or top ≤ bottom), lies
// beyond its sheet (a negative margin, or an area larger than the sheet), or
// its dots do not fit the printer's numbers: such a driver cannot print.
PrintableArea AreaInDots(const PaperBox& paper, bool landscape, int landscapeTurn, int dpi);

} // namespace platform
