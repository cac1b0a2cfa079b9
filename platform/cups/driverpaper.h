#pragma once
// A paper of the selected queue as its driver or the printer states it.
#include "platform/printablearea.h"

#include <string>

namespace platform::cups {

struct DriverPaper {
    std::string name; // the driver's (or the printer's) name of the paper
    PaperBox box;
    int dpi = 0;             // the resolution across, in dots per inch
    int landscapeTurn = -90; // how a landscape page is turned: 90 or -90
};

} // namespace platform::cups
