#include "platform/queuemeasure.h"

#include "core/error.h"

#include <QMarginsF>
#include <QPrinter>
#include <QString>

namespace platform {

namespace {

// The longest side a PDF page may have: 14400 points, 200 inches. The job is
// one PDF page of exactly the measured sheet, so a larger sheet has none.
constexpr double kLongestPageSide = 14400;

void CheckSheetMakesAPage(const Selection& selection, const PaperBox& box) {
    if (box.width <= kLongestPageSide && box.length <= kLongestPageSide)
        return;
    const QString text =
        QStringLiteral("The paper \"%1\" of printer \"%2\" is %3 x %4 points, larger than a "
                       "page can be: %5 x %5 points at the most")
            .arg(selection.paper.key(), selection.printer)
            .arg(box.width)
            .arg(box.length)
            .arg(kLongestPageSide);
    throw Error(text.toStdString());
}

} // namespace

PaperBox PaperFromQt(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    const QSizeF sheet = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.minimumMargins();
    return PaperBox{
        sheet.width(),           sheet.height(), m.left(), m.bottom(), sheet.width() - m.right(),
        sheet.height() - m.top()};
}

QueueMeasure MeasureInDots(const Selection& selection, const PaperBox& box, int landscapeTurn,
                           int dpi, LazyPrinter& printer) {
    CheckSheetMakesAPage(selection, box);
    if (dpi <= 0)
        dpi = printer.Get().resolution();
    const bool landscape = selection.orientation == QPageLayout::Landscape;
    const PrintableArea area = AreaInDots(box, landscape, landscapeTurn, dpi);
    if (printer.Made())
        printer.Get().setResolution(dpi);
    return QueueMeasure{area.width, area.height, dpi, area.originX, area.originY};
}

} // namespace platform
