#pragma once
// The options a job is handed to CUPS with, made from the selection alone.
#include "platform/selection.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Pairs of CUPS option name and value, in the order they are given.
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// The paper, the copies (collated when chosen), the sides, the orientation
// and the driver's own options of one job. The sheet is printed at its own size, whole, on the
// paper measured: of the driver's options none goes along that would scale
// or impose the page, leave it out, or name another paper or turn.
JobOptions JobOptionsFor(const Selection& selection);

// Adds the destination's own options (an instance's, the queue's defaults)
// that `options` does not set already, as lp does, under the same rule: none
// that would change the sheet.
void AddDestinationOptions(JobOptions& options, const JobOptions& destination);

} // namespace platform
