/*
 * Keeps the process's one printer service in a function-local static, created empty at first use,
 * which Printer() reads and SetPrinter() swaps.
 */
#include "core/printer.h"

#include "core/error.h"

namespace platform {

namespace {
std::unique_ptr<PrinterService>& Instance() {
    static std::unique_ptr<PrinterService> instance;
    return instance;
}
} // namespace

PrinterService& Printer() {
    auto& instance = Instance();
    if (!instance)
        throw Error("There is no default printer currently selected");
    return *instance;
}

std::unique_ptr<PrinterService> SetPrinter(std::unique_ptr<PrinterService> service) {
    // Moved out first, so that the assignment below doesn't destroy the old service; the caller
    // now owns it. Setting null makes Printer() throw again.
    std::unique_ptr<PrinterService> previous = std::move(Instance());
    Instance() = std::move(service);
    return previous;
}

} // namespace platform
