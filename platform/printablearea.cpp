#include "platform/printablearea.h"

#include "core/error.h"
#include "platform/validity.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// The figures are counted in millionths of a point, as whole numbers, which
// a double holds exactly enough to give back: the sums below are the
// decimals' own, and no dot is lost or gained to binary fractions.
constexpr std::int64_t kMicro = kMicropointsPerPoint;
constexpr std::int64_t kPointsPerInch = 72;
constexpr std::int64_t kMicroPerInch = kPointsPerInch * kMicro;

std::int64_t Micro(double points) {
    return std::llround(points * static_cast<double>(kMicro));
}

// The dots in an extent of millionths of a point: the nearest whole dot,
// a half rounded up, as CUPS's raster interpreter rounds a page's size.
int NearestDots(std::int64_t extent, int dpi) {
    if (extent <= 0 || dpi <= 0 || extent > (INT64_MAX - kMicroPerInch) / dpi)
        throw Error(kNotValid);
    const std::int64_t dots = (extent * dpi + kMicroPerInch / 2) / kMicroPerInch;
    if (dots > INT_MAX)
        throw Error(kNotValid);
    return static_cast<int>(dots);
}

double Dots(std::int64_t micro, int dpi) {
    return static_cast<double>(micro) * dpi / static_cast<double>(kMicroPerInch);
}

} // namespace

PrintableArea AreaInDots(const PaperBox& paper, bool landscape, int landscapeTurn, int dpi) {
    // The margins of the portrait sheet, exactly.
    const std::int64_t left = Micro(paper.left);
    const std::int64_t bottom = Micro(paper.bottom);
    const std::int64_t right = Micro(paper.width) - Micro(paper.right);
    const std::int64_t top = Micro(paper.length) - Micro(paper.top);
    std::int64_t across = Micro(paper.right) - left;
    std::int64_t down = Micro(paper.top) - bottom;
    // The margins above and left of the area as the page is seen.
    std::int64_t pageLeft = left;
    std::int64_t pageTop = top;
    if (landscape) {
        std::swap(across, down);
        if (landscapeTurn >= 0) { // the sheet's left edge is the page's top
            pageLeft = bottom;
            pageTop = left;
        } else { // the sheet's right edge is the page's top
            pageLeft = top;
            pageTop = right;
        }
    }

    PrintableArea area;
    area.width = NearestDots(across, dpi);
    area.height = NearestDots(down, dpi);
    area.originX = Dots(pageLeft, dpi);
    area.originY = Dots(pageTop, dpi);
    return area;
}

} // namespace platform
