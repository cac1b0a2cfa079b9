#pragma once
// The scheduler's connections as the printer service's worker uses them: a
// scheduler that is slow, or held still, is waited for as long as it takes,
// since libcups's own deadline would take one that answers late for one
// that is not there; only one that nothing answers for at all (nothing
// listening) is none. Where Qt prints there is no connection to make.
#include <atomic>

namespace platform {

enum class SchedulerLink {
    Queries, // the printers' list, their destinations, drivers and capabilities
    Jobs,    // the jobs' own connection
};

// Opens the connection `link` names when it is not open and has its calls
// wait on a slow scheduler until it answers or `giveUp` is set. Returns
// false when the scheduler cannot be reached at all.
bool ReachScheduler(SchedulerLink link, const std::atomic<bool>& giveUp);

} // namespace platform
