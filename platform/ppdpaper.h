#pragma once
// A paper as a printer driver's PPD states it in its own text. libcups
// hands these figures over only as single-precision numbers, which lose a
// dot where a driver's margins are fractions of a point (17.28 comes back as
// 17.2800007); the text holds the driver's exact decimals.
#include "platform/printablearea.h"

#include <string>

namespace platform {

// The paper `name` in the PPD text `ppd`: its *PaperDimension and
// *ImageableArea, the name matched regardless of case as libcups matches
// it; or, for a custom size named as libcups names one ("Custom.612x792",
// "Custom.8.5x11in", "Custom.100x200mm"), the sheet from the name and the
// area from the driver's *HWMargins. A paper whose sheet or area the text
// leaves out, or writes so that it cannot be read, comes back all zero:
// nothing can be printed on it.
PaperBox PaperInPpd(const std::string& ppd, const std::string& name);

} // namespace platform
