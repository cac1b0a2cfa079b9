/*
 * Tells whether a connection to the CUPS scheduler can be had; without CUPS, always true.
 */
#include "platform/schedulerreach.h"

#ifdef BRELLOC_HAVE_CUPS
#include "platform/cups/connection.h"
#endif

namespace platform {

bool ReachScheduler() {
#ifdef BRELLOC_HAVE_CUPS
    return cups::Scheduler().Http() != nullptr;
#else
    return true;
#endif
}

} // namespace platform
