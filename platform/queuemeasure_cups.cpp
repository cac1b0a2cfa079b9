/*
 * Measures the selected queue from what cups::ReadQueue tells of it, turning to the QPrinter only
 * when no paper box came back. A default paper of the driver goes into the selection before
 * anything is measured by it.
 */
#include "core/error.h"
#include "platform/cupsinfo.h"
#include "platform/queuemeasure.h"
#include "platform/validity.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace platform {

namespace {

// Options run name, value, name, value, so the step is two and a last name without its value is
// skipped; 0 means none was chosen.
int ResolutionChosen(const QStringList& options) {
    for (int i = 0; i + 1 < options.size(); i += 2)
        if (options.at(i) == QLatin1String("Resolution"))
            return cups::ResolutionXOf(options.at(i + 1).toStdString());
    return 0;
}

// The paper of the driver's name among what Qt offers for the printer, or
// one of the driver's size under that name.
QPageSize PaperNamed(const QString& printer, const QString& name, const PaperBox* box) {
    // Qt's own sizes go by the drivers' names; only another name needs
    // Qt's reading of the driver.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize standard(static_cast<QPageSize::PageSizeId>(id));
        // The driver's size is rounded to whole points first: 595.28 x 841.89 becomes 595 x 842,
        // which matches A4.
        if (standard.key() == name &&
            (!box || standard.sizePoints() == QSize(qRound(box->width), qRound(box->length))))
            return standard;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == name)
            return size;
    if (box)
        return QPageSize(QSizeF(box->width, box->length), QPageSize::Point, name);
    return info.defaultPageSize();
}

} // namespace

QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter& printer) {
    const std::string queue = selection.printer.toStdString();
    // An empty name asks for the driver's default paper.
    const std::string asked = paperFromDriver ? std::string() : selection.paper.key().toStdString();
    const std::optional<cups::QueueFacts> facts = cups::ReadQueue(queue, asked);
    if (!facts)
        throw Error(kNotValid);
    if (paperFromDriver && !facts->defaultPaper.empty())
        selection.paper = PaperNamed(selection.printer, QString::fromStdString(facts->defaultPaper),
                                     facts->paper ? &*facts->paper : nullptr);
    // Cleared even when the driver named no default; the throw above leaves it set, so a later
    // call asks again.
    paperFromDriver = false;
    PaperBox box;
    if (facts->paper) {
        box = *facts->paper;
    } else {
        // PaperFromQt reads the printer, so the selection must be on it first.
        ApplySelection(selection, printer.Get());
        box = PaperFromQt(printer.Get());
    }
    int dpi = ResolutionChosen(selection.driverOptions);
    if (dpi <= 0)
        dpi = facts->resolutionX;
    return MeasureInDots(selection, box, facts->landscapeTurn, dpi, printer);
}

} // namespace platform
