#include "core/error.h"
#include "platform/queuemeasure.h"
#include "platform/validity.h"

#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// Qt tells nothing of how the driver turns a landscape page.
constexpr int kQuarterTurn = 90;

// The sheet as Qt knows it: the paper and Qt's smallest margins for it.
PaperBox PaperFromQt(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    const QSizeF sheet = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.minimumMargins();
    return PaperBox{float(sheet.width()),
                    float(sheet.height()),
                    float(m.left()),
                    float(m.bottom()),
                    float(sheet.width() - m.right()),
                    float(sheet.height() - m.top())};
}

} // namespace

QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter& lazy) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(selection.printer);
    if (info.isNull())
        throw Error(kNotValid);
    if (paperFromDriver)
        selection.paper = info.defaultPageSize();
    paperFromDriver = false;
    QPrinter& printer = lazy.Get();
    const int dpi = QPrinter(info, QPrinter::HighResolution).resolution();
    printer.setResolution(dpi);
    ApplySelection(selection, printer);
    return MeasureInDots(selection, PaperFromQt(printer), kQuarterTurn, dpi);
}

} // namespace platform
