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
    // Whether a default is named (by the user's settings or the system) but
    // names no printer there is: then no printer is selected at all.
    bool defaultMissing = false;

    // The queue a printer service selects first, when there is one: the
    // default, else the first (CUPS may have printers and no default); none
    // (-1) when the default named is not there.
    int FirstSelected() const {
        if (defaultMissing || names.empty())
            return -1;
        return std::max(defaultIndex, 0);
    }
};

// No queues when the printing system cannot be reached; throws Error with
// its reason when it would not let the user in or does not answer in time.
QueueList ListQueues();

// Whether the printing system has a destination of that name, listed or
// not (such as a network printer CUPS finds on asking).
bool HasQueue(const std::string& name);

} // namespace platform
