/*
 * Turns the paper size and margins libcups reports for a destination into a box in points with a
 * resolution in dots per inch. The destination's capabilities come first, as the lookups of paper
 * and resolution both read them. A step that finds nothing ends with no paper, so none is returned
 * half filled.
 */
#include "platform/cups/printerpaper.h"

namespace platform::cups {

namespace {

constexpr float kHundredthsOfMmPerInch = 2540.0f;
constexpr float kPointsPerInch = 72.0f;
// IPP states a resolution per inch or per centimetre.
constexpr float kCentimetresPerInch = 2.54f;
// IPP's landscape turns the page a quarter counterclockwise, as a PPD's
// *LandscapeOrientation: Plus90 does.
constexpr int kIppLandscapeTurn = 90;

float Points(int hundredthsOfMm) {
    return static_cast<float>(hundredthsOfMm) * kPointsPerInch / kHundredthsOfMmPerInch;
}

// Gives 0 for a missing or empty attribute, which the caller takes as not told.
int DpiAcross(ipp_attribute_t* resolution) {
    if (!resolution || ippGetCount(resolution) < 1)
        return 0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(resolution, 0, &down, &units);
    // Rounded to the nearest whole: 118 per centimetre is 299.72, so 300.
    if (units == IPP_RES_PER_CM)
        return static_cast<int>(static_cast<float>(across) * kCentimetresPerInch + 0.5f);
    return across;
}

} // namespace

std::optional<DriverPaper> PrinterPaper(http_t* http, Destination& destination,
                                        const std::string& name) {
    // Owned and freed by the destination, so not freed here.
    cups_dinfo_t* info = destination.Info(http);
    if (!info)
        return std::nullopt;
    cups_dest_t* dest = destination.Get();
    cups_size_t size{};
    const int found =
        name.empty() ? cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size)
                     : cupsGetDestMediaByName(http, dest, info, name.c_str(),
                                              CUPS_MEDIA_FLAGS_DEFAULT, &size);
    if (!found)
        return std::nullopt;
    DriverPaper paper;
    paper.name = size.media;
    const float width = Points(size.width);
    const float length = Points(size.length);
    // The right and top margins become edges: 21000 wide with a right margin of 500 gives 595.3 -
    // 14.2 = 581.1 points.
    paper.box = {width,
                 length,
                 Points(size.left),
                 Points(size.bottom),
                 width - Points(size.right),
                 length - Points(size.top)};
    paper.dpi = DpiAcross(cupsFindDestDefault(http, dest, info, "printer-resolution"));
    // Without a default, the first supported resolution is taken.
    if (paper.dpi <= 0)
        paper.dpi = DpiAcross(cupsFindDestSupported(http, dest, info, "printer-resolution"));
    if (paper.dpi <= 0)
        return std::nullopt;
    paper.landscapeTurn = kIppLandscapeTurn;
    return paper;
}

} // namespace platform::cups
