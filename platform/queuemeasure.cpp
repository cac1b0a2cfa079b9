#include "platform/queuemeasure.h"

#include <QMarginsF>
#include <QPrinter>

namespace platform {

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
                           int dpi, QPrinter& printer) {
    if (dpi <= 0)
        dpi = printer.resolution();
    const bool landscape = selection.orientation == QPageLayout::Landscape;
    const PrintableArea area = AreaInDots(box, landscape, landscapeTurn, dpi);
    printer.setResolution(dpi);
    return QueueMeasure{area.width, area.height, dpi, area.originX, area.originY};
}

} // namespace platform
