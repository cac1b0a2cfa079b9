#include "platform/printablearea.h"

#include "core/error.h"
#include "platform/validity.h"

#include <climits>
#include <utility>

namespace platform {

namespace {

constexpr float kPointsPerInch = 72.0f;
constexpr float kHalfDot = 0.5f;

// The dots of an extent in points, as cupsRasterInterpretPPD counts the
// page's width and height: in floats, a half dot rounded up, then cut.
int ExtentInDots(float extent, int dpi) {
    const float dots = extent * static_cast<float>(dpi) / kPointsPerInch + kHalfDot;
    if (!(dots >= 1.0f) || dots >= static_cast<float>(INT_MAX))
        throw Error(kNotValid);
    return static_cast<int>(static_cast<unsigned>(dots));
}

double Dots(float points, int dpi) {
    return static_cast<double>(points) * dpi / static_cast<double>(kPointsPerInch);
}

bool WithinSheet(const PaperBox& p) {
    return p.left >= 0 && p.bottom >= 0 && p.right <= p.width && p.top <= p.length &&
           p.left < p.right && p.bottom < p.top;
}

} // namespace

PrintableArea AreaInDots(const PaperBox& paper, bool landscape, int landscapeTurn, int dpi) {
    if (dpi <= 0 || !WithinSheet(paper))
        throw Error(kNotValid);
    float across = paper.right - paper.left;
    float down = paper.top - paper.bottom;
    // The margins above and left of the area as the page is seen.
    float pageLeft = paper.left;
    float pageTop = paper.length - paper.top;
    if (landscape) {
        std::swap(across, down);
        if (landscapeTurn >= 0) { // the sheet's left edge is the page's top
            pageLeft = paper.bottom;
            pageTop = paper.left;
        } else { // the sheet's right edge is the page's top
            pageLeft = paper.length - paper.top;
            pageTop = paper.width - paper.right;
        }
    }

    PrintableArea area;
    area.width = ExtentInDots(across, dpi);
    area.height = ExtentInDots(down, dpi);
    area.originX = Dots(pageLeft, dpi);
    area.originY = Dots(pageTop, dpi);
    return area;
}

} // namespace platform
