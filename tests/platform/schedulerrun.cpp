/*
 * Plays runs of the program against the private scheduler and gathers what CUPS itself says for
 * comparison. StartRun must come first, as Measure reads whichever service is in place. PrintLine
 * follows a page through to the end of its job, while LpPrints sends a text file by the command
 * line instead.
 */
#include "schedulerrun.h"

#include "core/error.h"
#include "core/printer.h"
#include "measure/prt.h"
#include "platform/qtprinter.h"
#include "rasterarea.h"

#include <QFile>

#include <memory>
#include <stdexcept>

namespace testing_support {

void PrintTo(const Measured& measured, std::ostream* os) {
    *os << measured.name << " " << measured.width << " x " << measured.height << " at "
        << measured.dpi;
}

platform::PrinterService& StartRun() {
    // Takes an earlier run's service out before the new one is made.
    platform::SetPrinter(nullptr);
    platform::SetPrinter(platform::MakeSystemPrinter());
    return platform::Printer();
}

Measured Measure() {
    measure::ReadPrinterMetrics();
    const measure::TPrinterMetrics& m = measure::PrinterMetrics;
    return {m.PrinterName, m.PageWidth, m.PageHeight, m.PixelsPerInchX};
}

Measured MeasuredByCups(const std::string& name) {
    const RasterArea area = CupsRasterArea(Cups(), name);
    return {name, area.width, area.height, area.dpi};
}

int PrintLine(platform::PrinterService& printer, const std::string& queue) {
    // Job ids grow, so an id above this one proves that the page made a new job and an older one
    // is not mistaken for it.
    const int before = Cups().LastJob(queue);
    Cups().ClearCapture(queue);
    printer.BeginDoc();
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(printer.PageWidth(), 0);
    printer.EndDoc();
    const int job = Cups().LastJob(queue);
    EXPECT_GT(job, before) << "a job reached " << queue;
    Cups().WaitForJob(job);
    return job;
}

std::string TextLine() {
    const std::string path = Cups().Home() + "/line.txt";
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write("one line\n") < 0)
        throw std::runtime_error("cannot write " + path);
    return path;
}

CommandResult LpPrints(const QProcessEnvironment& extra) {
    return Cups().Client("lp", {QString::fromStdString(TextLine())}, extra);
}

// Only platform errors are caught; another exception passes through to the test.
std::string PlatformError(const std::function<void()>& use) {
    try {
        use();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

} // namespace testing_support
