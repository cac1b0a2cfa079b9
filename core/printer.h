#pragma once
// The process's one printer service. The program puts the system's in place
// at its start; a test may put a stand-in there.
#include "core/printerservice.h"

#include <memory>

namespace platform {

// The process's printer service. Throws Error("There is no default printer
// currently selected") while none is in place.
PrinterService& Printer();

// Puts another service in place of the process's one; returns the one it
// replaces, which may be null when none was there yet.
std::unique_ptr<PrinterService> SetPrinter(std::unique_ptr<PrinterService> service);

} // namespace platform
