#pragma once
// The window's first facts (the queue list, then the default queue's
// resolution and driver) take three round trips to the scheduler. They are
// asked on a thread of their own as soon as the printer service is made,
// and so come while the window is still being built. The list and the facts
// are each taken once, by the first ListQueues and by the first ReadQueue
// of that queue and paper; whoever takes them waits for them, and meets the
// read's failure as its own.
#include "platform/cupsinfo.h"
#include "platform/queuelist.h"

#include <optional>
#include <string>

namespace platform::cups {

// The reads themselves, as ListQueues and ReadQueue make them when nothing
// was read ahead.
QueueList AskQueueList();
std::optional<QueueFacts> AskQueueFacts(const std::string& queue, const std::string& paperName);

// Reads the list and the facts of the queue the printer service selects
// first (the default, else the first) for its driver's default paper, and
// returns the read's number. A read already running is finished and
// dropped first.
int StartReadAhead();
// Waits for the read numbered `read`, and drops what it read that was not
// taken; a later read stands.
void EndReadAhead(int read);

// The list read ahead, unless it was taken; rethrows its failure.
std::optional<QueueList> TakeListReadAhead();
// The facts read ahead, when they are of `queue` for `paperName` and were
// not taken; rethrows their failure. Whatever else is asked first drops
// them, since the first facts are no longer the ones wanted.
std::optional<std::optional<QueueFacts>> TakeFactsReadAhead(const std::string& queue,
                                                            const std::string& paperName);

} // namespace platform::cups
