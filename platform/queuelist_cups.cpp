#include "platform/queuelist.h"

#include <cups/cups.h>

namespace platform {

QueueList ListQueues() {
    // One request, where Qt's printer list and its default printer make one
    // each.
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QueueList list;
    for (int i = 0; i < count; ++i) {
        std::string name = dests[i].name;
        if (dests[i].instance)
            name += std::string("/") + dests[i].instance;
        if (dests[i].is_default)
            list.defaultIndex = static_cast<int>(list.names.size());
        list.names.push_back(name);
    }
    cupsFreeDests(count, dests);
    return list;
}

} // namespace platform
