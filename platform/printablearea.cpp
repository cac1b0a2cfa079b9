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
    // Edges of the portrait sheet's area, and its margins, exactly.
    const std::int64_t width = Micro(paper.width);
    const std::int64_t length = Micro(paper.length);
    const std::int64_t areaLeft = Micro(paper.left);
    const std::int64_t areaBottom = Micro(paper.bottom);
    const std::int64_t areaRight = Micro(paper.right);
    const std::int64_t areaTop = Micro(paper.top);
    const std::int64_t left = areaLeft;
    const std::int64_t bottom = areaBottom;
    const std::int64_t right = width - areaRight;
    const std::int64_t top = length - areaTop;

    std::int64_t marginLeft = left;
    std::int64_t marginTop = top;
    std::int64_t marginRight = right;
    std::int64_t marginBottom = bottom;
    std::int64_t across = areaRight - areaLeft;
    std::int64_t down = areaTop - areaBottom;
    if (landscape) {
        std::swap(across, down);
        if (landscapeTurn >= 0) { // the sheet's left edge is the page's top
            marginLeft = bottom;
            marginTop = left;
            marginRight = top;
            marginBottom = right;
        } else { // the sheet's right edge is the page's top
            marginLeft = top;
            marginTop = right;
            marginRight = bottom;
            marginBottom = left;
        }
    }

    PrintableArea area;
    area.width = NearestDots(across, dpi);
    area.height = NearestDots(down, dpi);
    area.originX = Dots(marginLeft, dpi);
    area.originY = Dots(marginTop, dpi);
    area.marginLeft = static_cast<double>(marginLeft) / kMicro;
    area.marginTop = static_cast<double>(marginTop) / kMicro;
    area.marginRight = static_cast<double>(marginRight) / kMicro;
    area.marginBottom = static_cast<double>(marginBottom) / kMicro;
    return area;
}

} // namespace platform
