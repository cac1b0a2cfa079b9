#include "platform/printablearea.h"

#include <cmath>

namespace platform {

namespace {
// Whole dots in a length of points; a hair's allowance keeps an exact
// number of dots from losing one to rounding of the points.
int WholeDots(double points, int dpi) {
    return static_cast<int>(std::floor(points * dpi / 72.0 + 1e-6));
}
} // namespace

PrintableArea AreaInDots(const PaperBox& paper, bool landscape, int landscapeTurn, int dpi) {
    // Margins of the portrait sheet, in points.
    const double left = paper.left;
    const double bottom = paper.bottom;
    const double right = paper.width - paper.right;
    const double top = paper.length - paper.top;

    // The same margins as the page is seen.
    double across = paper.width;
    double down = paper.length;
    double pageLeft = left;
    double pageTop = top;
    double pageRight = right;
    double pageBottom = bottom;
    if (landscape) {
        across = paper.length;
        down = paper.width;
        if (landscapeTurn >= 0) { // the sheet's left edge is the page's top
            pageLeft = bottom;
            pageTop = left;
            pageRight = top;
            pageBottom = right;
        } else { // the sheet's right edge is the page's top
            pageLeft = top;
            pageTop = right;
            pageRight = bottom;
            pageBottom = left;
        }
    }
    PrintableArea area;
    area.width = WholeDots(across - pageLeft - pageRight, dpi);
    area.height = WholeDots(down - pageTop - pageBottom, dpi);
    area.originX = pageLeft * dpi / 72.0;
    area.originY = pageTop * dpi / 72.0;
    return area;
}

} // namespace platform
