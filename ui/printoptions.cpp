/*
 * Answers a command-line print's questions by working the texts out from its step counts, the
 * count texts also from the shared printer metrics, which must have been read first.
 */
#include "ui/printoptions.h"

#include "measure/prt.h"
#include "measure/sizes.h"
#include "ui/windowtexts.h"

#include <algorithm>

namespace ui {

int OpeningStepsMax(int widthSteps) {
    // A hold maximum of 2 would come back as 4, so the opening's range is never empty.
    return std::max(kOpeningStepsMin, measure::HoldOpening(widthSteps, 0).maximum);
}

std::string PrintOptions::KindName(sheet::Kind k) const {
    // The enum's numeric value is the index, so sheet::Kind and KindItems must keep the same
    // order.
    return KindItems().at(static_cast<int>(k)).toStdString();
}

namespace {

measure::TagCounts Counts(int widthSteps) {
    const measure::TPrinterMetrics& m = measure::PrinterMetrics;
    return measure::CountTags(widthSteps, m.PixelsPerInchX, m.PageWidth, m.PageHeight);
}

} // namespace

std::string PrintOptions::AcrossText() const {
    return measure::AcrossText(Counts(widthSteps).across);
}
std::string PrintOptions::DownText() const {
    return measure::DownText(Counts(widthSteps).down);
}
std::string PrintOptions::WidthText() const {
    return measure::SizeText(widthSteps);
}
std::string PrintOptions::OpeningText() const {
    return measure::SizeText(openingSteps);
}

} // namespace ui
