#include "platform/cups/connection.h"
#include "platform/cups/destination.h"
#include "platform/cups/destinationcache.h"
#include "platform/queuelist.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// No network browse: the scheduler's queues (with the temporary ones it
// keeps for network printers) and the user's instances of them. A network
// printer the scheduler does not know yet is offered by Qt's set-up dialog,
// and a choice of it there is taken like any other.
constexpr int kNoBrowse = 0;

int AddDestination(void* data, unsigned, cups_dest_t* dest) {
    auto& list = *static_cast<QueueList*>(data);
    const std::string name = cups::NameOf(*dest);
    if (std::find(list.names.begin(), list.names.end(), name) == list.names.end())
        list.names.push_back(name);
    return 1;
}

// Whether libcups found no default at all, rather than a default named (by
// LPDEST, PRINTER or an lpoptions Default) that is not there: it tells the
// two apart by its message alone.
bool NoDefaultNamed() {
    return std::strcmp(cupsLastErrorString(), "No default destination.") == 0;
}

} // namespace

QueueList ListQueues() {
    cups::Connection& scheduler = cups::Scheduler();
    http_t* http = scheduler.Http();
    QueueList list;
    if (!http)
        return list; // no scheduler, no queues
    // The default as every CUPS program finds it: LPDEST, PRINTER, the
    // lpoptions files' Default, else the scheduler's.
    cups_dest_t* found = cupsGetNamedDest(http, nullptr, nullptr);
    std::string defaultName;
    if (found) {
        auto destination = std::make_unique<cups::Destination>(found);
        defaultName = destination->Name();
        cups::Destinations().Keep(std::move(destination));
    } else {
        cups::ThrowIfShutOut();
        list.defaultMissing = !NoDefaultNamed();
        scheduler.CheckLastRequest();
        scheduler.ThrowIfSilent();
    }
    cupsEnumDests(CUPS_DEST_FLAGS_NONE, kNoBrowse, nullptr, 0, 0, AddDestination, &list);
    const auto at = std::find(list.names.begin(), list.names.end(), defaultName);
    if (!defaultName.empty()) {
        if (at == list.names.end()) // a destination only the default's lookup found
            list.names.push_back(defaultName);
        list.defaultIndex = static_cast<int>(
            std::find(list.names.begin(), list.names.end(), defaultName) - list.names.begin());
    }
    return list;
}

bool HasQueue(const std::string& name) {
    return cups::Destinations().Find(name) != nullptr;
}

} // namespace platform
