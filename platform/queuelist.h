#pragma once
// The printing system's queues, asked for once: their names, as Qt's
// dialog names them ("queue" or "queue/instance"), and which one is the
// system's default.
#include <string>
#include <vector>

namespace platform {

struct QueueList {
    std::vector<std::string> names;
    int defaultIndex = -1; // -1 when there is no default
};

// No queues when the printing system cannot be reached; throws Error when it
// can only be reached encrypted.
QueueList ListQueues();

} // namespace platform
