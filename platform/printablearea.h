#pragma once
// The printable area of a sheet in a printer's dots, worked out from the
// driver's exact imageable area, for portrait or landscape.

namespace platform {

// A sheet and its imageable area in points (1/72 inch), on the portrait
// sheet from its lower-left corner, as a printer driver states them.
struct PaperBox {
    double width = 0;
    double length = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// The printable area as the page is seen (turned for landscape).
struct PrintableArea {
    int width = 0;      // whole dots that fit across
    int height = 0;     // and down
    double originX = 0; // the area's top-left corner from the sheet's, in dots
    double originY = 0;
};

// `landscapeTurn` is how the driver turns a landscape page: 90 (the page
// turned a quarter counterclockwise on the sheet, so the sheet's left edge
// becomes the page's top) or -90 (the other way). One dot is 1/dpi inch in
// both directions.
PrintableArea AreaInDots(const PaperBox& paper, bool landscape, int landscapeTurn, int dpi);

} // namespace platform
