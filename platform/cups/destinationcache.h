#pragma once
// The destination last asked for, kept for the run until another is asked
// for or it must be asked afresh: measuring the selected printer again and
// again, and printing on it, asks the scheduler nothing new. Whoever holds
// it (a job being handed over) keeps it though another is asked for
// meanwhile.
#include "platform/cups/destination.h"

#include <memory>
#include <string>

namespace platform::cups {

class DestinationCache {
  public:
    // The destination of that name: the kept one when it is that, else
    // asked for (and kept); null when there is none.
    // Throws Error("The printing system does not answer") when the
    // scheduler was silent past the step's time.
    std::shared_ptr<Destination> Find(const std::string& name);
    // Asked for afresh, whatever is kept; null when it is no longer there.
    std::shared_ptr<Destination> Refresh(const std::string& name);
    // Keeps a destination already asked for.
    void Keep(std::shared_ptr<Destination> destination);

  private:
    std::shared_ptr<Destination> kept_;
};

// The process's one cache.
DestinationCache& Destinations();

} // namespace platform::cups
