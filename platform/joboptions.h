#pragma once
// The options a job is handed to CUPS with, made from the selection alone.
#include "platform/selection.h"

#include <QPrinter>

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Pairs of CUPS option name and value, in the order they are given.
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// The paper, the copies (collated when chosen), the sides, the orientation
// and the driver's own options of one job. `duplex` is the QPrinter's, as
// the dialog left it. The sheet is printed at its own size, whole, on the
// paper measured: of the driver's options none goes along that would scale
// or impose the page, leave it out, or name another paper or turn.
JobOptions JobOptionsFor(const Selection& selection, QPrinter::DuplexMode duplex);

} // namespace platform
