#include "core/error.h"
#include "platform/cups/connection.h"
#include "platform/cups/destinationcache.h"
#include "platform/cups/ppddriver.h"
#include "platform/cups/printerpaper.h"
#include "platform/queuemeasure.h"
#include "platform/validity.h"

#include <QSizeF>

#include <optional>

namespace platform {

namespace {

// The paper as Qt's dialog names it: the standard size of the driver's
// name where there is one of that size, else a size of the driver's own,
// whose name the job then asks for.
void TakePaper(Selection& selection, const cups::DriverPaper& paper) {
    const QString name = QString::fromStdString(paper.name);
    const QSizeF points(paper.box.width, paper.box.length);
    selection.paper = QPageSize(points, QPageSize::Point, name);
    selection.media = selection.paper.key() == name ? QString() : name;
}

} // namespace

QueueMeasure MeasureQueue(Selection& selection, bool& paperFromDriver, LazyPrinter&) {
    const std::string name = selection.printer.toStdString();
    const std::shared_ptr<cups::Destination> destination = cups::Destinations().Find(name);
    if (!destination)
        throw Error(kNotValid);
    cups::Connection& scheduler = cups::Scheduler();
    http_t* http = scheduler.Http();
    const std::string asked = paperFromDriver ? std::string() : PaperName(selection).toStdString();
    std::optional<cups::DriverPaper> paper;
    try {
        paper = cups::Drivers().Paper(http, *destination, asked, selection.driverOptions);
        if (!paper)
            paper = cups::PrinterPaper(http, *destination, asked);
    } catch (const Error&) {
        scheduler.ThrowIfSilent(); // a driver not fetched for want of an answer
        throw;
    }
    if (!paper) {
        cups::ThrowIfShutOut();
        scheduler.CheckLastRequest();
        scheduler.ThrowIfSilent();
    }
    if (!paper || paper->dpi <= 0)
        throw Error(kNotValid); // nothing tells the area
    if (paperFromDriver)
        TakePaper(selection, *paper);
    paperFromDriver = false;
    return MeasureInDots(selection, paper->box, paper->landscapeTurn, paper->dpi);
}

} // namespace platform
