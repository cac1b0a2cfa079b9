// TEMPORARY stand-in, only so the window's tests can run before the real
// size arithmetic is merged. Take the real measure/sizes.cpp at the merge.
#include "measure/sizes.h"

#include "platform/error.h"

namespace measure {

int Thousandths(int steps) {
    return steps * 625 / 10;
}

std::string SizeText(int steps) {
    std::string text = std::to_string(Thousandths(steps));
    text.insert(text.size() - 3, ".");
    return text;
}

TagCounts CountTags(int widthSteps, int pixelsPerInchX, int pageWidth, int pageHeight) {
    TagCounts counts;
    counts.W = Thousandths(widthSteps) * pixelsPerInchX / 1000;
    counts.L = counts.W * 29 / 16;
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
    TagDims d;
    d.W = Thousandths(widthSteps) * pixelsPerInchX / 1000;
    d.L = Thousandths(widthSteps) * pixelsPerInchX * 29 / 16 / 1000;
    d.C = Thousandths(openingSteps) * pixelsPerInchX / 1000;
    d.D = (d.W - d.C) / 2;
    return d;
}

OpeningHold HoldOpening(int widthSteps, int openingSteps) {
    OpeningHold hold;
    hold.maximum = widthSteps - 5;
    hold.position = widthSteps - 5;
    hold.movePosition = openingSteps > widthSteps - 5;
    return hold;
}

} // namespace measure
