#pragma once
// A job's options ("copies" "2", "sides" "one-sided", a driver's
// "Resolution" "600dpi") as the attributes of a job request, typed and
// grouped as the CUPS library encodes them: the options IPP knows with
// their own syntax (copies an integer, media a keyword, landscape a
// boolean, page-ranges ranges …), printer attributes left out, and any
// other option a name, a boolean for "true" or "false", or a collection for
// "{…}".
#include "platform/ippmessage.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::cups {

using Options = std::vector<std::pair<std::string, std::string>>;

// Adds `options` to `request`, a job request of operation request.code:
// the operation attributes, then the job's.
void AddJobAttributes(IppMessage& request, const Options& options);

} // namespace platform::cups
