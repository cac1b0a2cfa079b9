#include "platform/driveroptions.h"

#include <QPrintEngine>
#include <QPrinter>

namespace platform {

namespace {
// Where Qt's CUPS engine keeps the driver options chosen in its dialog.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

QStringList DriverOptions(QPrinter& printer) {
    return printer.printEngine()->property(kCupsOptions).toStringList();
}

void SetDriverOptions(QPrinter& printer, const QStringList& options) {
    printer.printEngine()->setProperty(kCupsOptions, options);
}

} // namespace platform
