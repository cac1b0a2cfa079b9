#pragma once
// The printing system's queues, asked for once: their names, as Qt's
// dialog names them ("queue" or "queue/instance"), and which one is the
// system's default.
#include <algorithm>
#include <string>
#include <vector>

namespace platform {

struct QueueList {
    std::vector<std::string> names;
    int defaultIndex = -1; // -1 when there is no default

    // The queue a printer service selects first, when there is one: the
    // default, else the first (CUPS may have printers and no default).
    int FirstSelected() const { return std::max(defaultIndex, 0); }
};

// No queues when the printing system cannot be reached; throws Error when it
// can only be reached encrypted.
QueueList ListQueues();

// Asks for the list, and for the facts of the queue selected first, on a
// thread of their own ahead of their first use, where the program asks the
// printing system itself (CUPS); elsewhere does nothing. What was not
// taken when it ends is dropped, unless a later one has started since.
class QueuesReadAhead {
  public:
    QueuesReadAhead();
    ~QueuesReadAhead();
    QueuesReadAhead(const QueuesReadAhead&) = delete;
    QueuesReadAhead& operator=(const QueuesReadAhead&) = delete;

  private:
    int read_ = 0;
};

} // namespace platform
