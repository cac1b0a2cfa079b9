#include "platform/cups/destinationcache.h"

#include "platform/cups/connection.h"

namespace platform::cups {

std::shared_ptr<Destination> DestinationCache::Find(const std::string& name) {
    if (kept_ && kept_->Name() == name)
        return kept_;
    return Refresh(name);
}

std::shared_ptr<Destination> DestinationCache::Refresh(const std::string& name) {
    Connection& scheduler = Scheduler();
    kept_ = Destination::Named(scheduler.Http(), name);
    if (!kept_) {
        ThrowIfShutOut();
        scheduler.CheckLastRequest();
        scheduler.ThrowIfSilent();
    }
    return kept_;
}

void DestinationCache::Keep(std::shared_ptr<Destination> destination) {
    kept_ = std::move(destination);
}

DestinationCache& Destinations() {
    // Lives as long as the process, as the connections do: a worker still
    // asking when the program ends may hold a destination of it.
    static DestinationCache* const cache = new DestinationCache;
    return *cache;
}

} // namespace platform::cups
