/*
 * Reports no driver options and ignores any handed to it.
 */
#include "platform/driveroptions.h"

namespace platform {

QStringList DriverOptions(QPrinter&) {
    return {};
}

void SetDriverOptions(QPrinter&, const QStringList&) {}

} // namespace platform
