#include "measure/sizes.h"

#include "core/error.h"

#include <cstdint>

namespace measure {

int Thousandths(int steps) {
    return kThousandthsPerStep.Of(steps);
}

std::string SizeText(int steps) {
    std::string text = std::to_string(Thousandths(steps));
    // The point goes before the last three digits; a shorter number (never
    // reached by the controls) gets it in front.
    const std::size_t digits = text.size();
    text.insert(digits > 3 ? digits - 3 : 0, 1, '.');
    return text;
}

TagCounts CountTags(int widthSteps, int pixelsPerInchX, int pageWidth, int pageHeight) {
    TagCounts counts;
    counts.W = Thousandths(widthSteps) * pixelsPerInchX / kThousandthsPerInch;
    counts.L = kLengthPerWidth.Of(counts.W);
    // Integer division by zero is undefined: report it before dividing.
    if (counts.W == 0 || counts.L == 0)
        throw platform::Error("Division by zero");
    counts.across = pageWidth / counts.L;
    counts.down = pageHeight / counts.W;
    return counts;
}

std::string AcrossText(int across) {
    return "Tags Across = " + std::to_string(across);
}

std::string DownText(int down) {
    return "Tags Down = " + std::to_string(down);
}

TagDims PrintDims(int widthSteps, int openingSteps, int pixelsPerInchX) {
    // The width product times 29 passes 32 bits above 9256 dots per inch at
    // the largest width, so the products are formed in 64 bits; every result
    // that fitted before is the same.
    const std::int64_t widthProduct = std::int64_t{Thousandths(widthSteps)} * pixelsPerInchX;
    const std::int64_t openingProduct = std::int64_t{Thousandths(openingSteps)} * pixelsPerInchX;
    const std::int64_t lengthProduct = kLengthPerWidth.Of(widthProduct);
    TagDims dims;
    dims.W = static_cast<int>(widthProduct / kThousandthsPerInch);
    dims.L = static_cast<int>(lengthProduct / kThousandthsPerInch);
    dims.C = static_cast<int>(openingProduct / kThousandthsPerInch);
    dims.D = (dims.W - dims.C) / 2;
    return dims;
}

OpeningHold HoldOpening(int widthSteps, int openingSteps) {
    OpeningHold hold;
    hold.position = widthSteps - kOpeningStepsBelowWidth;
    hold.maximum = widthSteps - kOpeningStepsBelowWidth;
    hold.movePosition = openingSteps > hold.position;
    return hold;
}

} // namespace measure
