#include "platform/schedulerreach.h"

#ifdef BRELLOC_HAVE_CUPS
#include "platform/cups/connection.h"
#endif

namespace platform {

#ifdef BRELLOC_HAVE_CUPS

namespace {

// How often libcups asks, while a scheduler keeps it waiting, whether to go on.
constexpr double kAskEverySeconds = 1.0;

int KeepWaiting(http_t*, void* giveUp) {
    return static_cast<const std::atomic<bool>*>(giveUp)->load() ? 0 : 1;
}

} // namespace

bool ReachScheduler(SchedulerLink link, const std::atomic<bool>& giveUp) {
    cups::Connection& connection =
        link == SchedulerLink::Jobs ? cups::JobScheduler() : cups::Scheduler();
    http_t* http = connection.Http();
    if (!http)
        return false;
    httpSetTimeout(http, kAskEverySeconds, KeepWaiting,
                   const_cast<void*>(static_cast<const void*>(&giveUp)));
    return true;
}

#else

bool ReachScheduler(SchedulerLink, const std::atomic<bool>&) {
    return true;
}

#endif

} // namespace platform
