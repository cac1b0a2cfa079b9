#pragma once
// A paper of a queue without a PPD (a driverless or raw queue, or a
// network printer the scheduler offers as a temporary destination), as the
// printer itself states it through libcups (cupsCopyDestInfo): the paper's
// size and margins (in hundredths of a millimetre) and the printer's
// default resolution.
#include "platform/cups/destination.h"
#include "platform/cups/driverpaper.h"

#include <optional>
#include <string>

namespace platform::cups {

// The paper `name` (the printer's default when empty); nothing when the
// printer does not tell the paper or its resolution.
std::optional<DriverPaper> PrinterPaper(http_t* http, Destination& destination,
                                        const std::string& name);

} // namespace platform::cups
