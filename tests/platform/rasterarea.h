#pragma once
// What CUPS's own raster filters make of a queue's driver, the oracle for
// a printer's measurement: the page header cupsRasterInterpretPPD fills
// from the PPD the scheduler serves, with the driver's defaults marked and
// then the destination's own options (an lpoptions instance's media), as a
// raster filter sees a job sent to that destination.
#include "tests/support/privatecups.h"

#include <string>

namespace testing_support {

struct RasterArea {
    int width;  // cupsWidth: the imageable area across, in dots
    int height; // cupsHeight
    int dpi;    // HWResolution across
};

// For the destination `name` ("queue" or "queue/instance") of `cups`.
RasterArea CupsRasterArea(const PrivateCups& cups, const std::string& name);

} // namespace testing_support
