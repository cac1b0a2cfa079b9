#include "platform/queuemeasure.h"

#include "core/error.h"

#include <QString>

namespace platform {

namespace {

// The longest side a PDF page may have: 14400 points, 200 inches. The job is
// one PDF page of exactly the measured sheet, so a larger sheet has none.
constexpr float kLongestPageSide = 14400;

void CheckSheetMakesAPage(const Selection& selection, const PaperBox& box) {
    if (box.width <= kLongestPageSide && box.length <= kLongestPageSide)
        return;
    const QString text =
        QStringLiteral("The paper \"%1\" of printer \"%2\" is %3 x %4 points, larger than a "
                       "page can be: %5 x %5 points at the most")
            .arg(PaperName(selection), selection.printer)
            .arg(double(box.width))
            .arg(double(box.length))
            .arg(double(kLongestPageSide));
    throw Error(text.toStdString());
}

} // namespace

QueueMeasure MeasureInDots(const Selection& selection, const PaperBox& box, int landscapeTurn,
                           int dpi) {
    CheckSheetMakesAPage(selection, box);
    const bool landscape = selection.orientation == QPageLayout::Landscape;
    const PrintableArea area = AreaInDots(box, landscape, landscapeTurn, dpi);
    return QueueMeasure{area.width, area.height, dpi, area.originX, area.originY};
}

} // namespace platform
