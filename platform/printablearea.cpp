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

    PrintableArea area;
    double across = paper.width;
    double down = paper.length;
    if (!landscape) {
        area.marginLeft = left;
        area.marginTop = top;
        area.marginRight = right;
        area.marginBottom = bottom;
    } else {
        across = paper.length;
        down = paper.width;
        if (landscapeTurn >= 0) { // the sheet's left edge is the page's top
            area.marginLeft = bottom;
            area.marginTop = left;
            area.marginRight = top;
            area.marginBottom = right;
        } else { // the sheet's right edge is the page's top
            area.marginLeft = top;
            area.marginTop = right;
            area.marginRight = bottom;
            area.marginBottom = left;
        }
    }
    area.width = WholeDots(across - area.marginLeft - area.marginRight, dpi);
    area.height = WholeDots(down - area.marginTop - area.marginBottom, dpi);
    area.originX = area.marginLeft * dpi / 72.0;
    area.originY = area.marginTop * dpi / 72.0;
    return area;
}

} // namespace platform
