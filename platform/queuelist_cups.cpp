#include "core/error.h"
#include "platform/ippclient.h"
#include "platform/lpoptions.h"
#include "platform/queuelist.h"
#include "platform/readahead.h"
#include "platform/serverlocation.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

using cups::Destination;

// The printer-type bit of the scheduler's default printer, and of printers
// a remote scheduler only found on the network.
constexpr int kDefaultPrinterBit = 0x20000;
constexpr int kDiscoveredBit = 0x1000000;

// The default the user's environment names: LPDEST, else PRINTER unless
// it is "lp" (which login scripts set whatever the printers).
std::optional<std::string> DefaultFromEnvironment() {
    if (const char* lpdest = std::getenv("LPDEST"))
        return std::string(lpdest);
    const char* printer = std::getenv("PRINTER");
    if (printer && std::strcmp(printer, "lp") != 0)
        return std::string(printer);
    return std::nullopt;
}

// The lpoptions files: the system's, then the user's.
cups::LpOptions ReadLpOptions(bool defaultFromEnvironment) {
    cups::LpOptions options;
    options.Read(cups::ServerLocation::ServerRoot() + "/lpoptions", defaultFromEnvironment);
    options.Read(cups::ServerLocation::Home() + "/.cups/lpoptions", defaultFromEnvironment);
    return options;
}

struct ServerQueues {
    std::vector<std::string> names;
    std::string defaultName; // the scheduler's default, when it has one
};

// The scheduler's queues, and its default from their printer-type, all in
// one request.
ServerQueues AskServer(cups::IppClient& scheduler) {
    cups::IppMessage request = scheduler.Request(cups::op::kCupsGetPrinters);
    request.AddTexts(cups::tag::kOperation, cups::tag::kKeyword, "requested-attributes",
                     {"printer-name", "printer-type"});
    if (!scheduler.Local()) {
        request.AddNumber(cups::tag::kOperation, cups::tag::kEnum, "printer-type", 0);
        request.AddNumber(cups::tag::kOperation, cups::tag::kEnum, "printer-type-mask",
                          kDiscoveredBit);
    }
    ServerQueues queues;
    const cups::IppMessage answer = scheduler.Send(request, "/");
    if (!cups::IppClient::Succeeded(answer))
        return queues;
    // Each printer's attributes follow a group tag of their own.
    std::string name;
    int type = 0;
    auto finish = [&] {
        if (!name.empty()) {
            queues.names.push_back(name);
            if (type & kDefaultPrinterBit)
                queues.defaultName = name;
        }
        name.clear();
        type = 0;
    };
    int group = 0;
    for (const cups::IppAttribute& attribute : answer.attributes) {
        if (attribute.group != cups::tag::kPrinter)
            continue;
        if (attribute.groupNumber != group)
            finish();
        group = attribute.groupNumber;
        if (attribute.values.empty())
            continue;
        if (attribute.name == "printer-name" && attribute.type == cups::tag::kName)
            name = attribute.values[0].text;
        else if (attribute.name == "printer-type" && attribute.type == cups::tag::kEnum)
            type = attribute.values[0].number;
    }
    finish();
    return queues;
}

} // namespace

QueueList cups::AskQueueList() {
    // What the CUPS library's destination list gives, with one request:
    // the default from the environment, else the lpoptions files, else the
    // scheduler; the instances from the lpoptions files.
    const std::optional<std::string> fromEnvironment = DefaultFromEnvironment();
    const cups::LpOptions options = ReadLpOptions(fromEnvironment.has_value());
    ServerQueues server;
    try {
        server = AskServer(cups::Scheduler());
    } catch (const cups::IppClient::Failure& failure) {
        // A scheduler that speaks only encrypted is there and says why not.
        if (failure.Encryption())
            throw Error(failure.what());
        return QueueList(); // no scheduler, no queues
    }
    std::string defaultName;
    std::string defaultInstance;
    if (!fromEnvironment && options.Default()) {
        defaultName = options.Default()->name;
        defaultInstance = options.Default()->instance;
    } else {
        defaultName = fromEnvironment ? *fromEnvironment : server.defaultName;
        const std::size_t slash = defaultName.find('/');
        if (slash != std::string::npos) {
            defaultInstance = defaultName.substr(slash + 1);
            defaultName.erase(slash);
        }
    }

    std::vector<Destination> listed;
    for (const std::string& queue : server.names) {
        bool inOptions = false;
        for (const Destination& d : options.Destinations()) {
            if (strcasecmp(d.name.c_str(), queue.c_str()) == 0) {
                listed.push_back(d);
                inOptions = true;
            }
        }
        const Destination plain{queue, "", false};
        if (!inOptions)
            listed.push_back({queue, "", Same(defaultName, defaultInstance, plain)});
    }
    std::stable_sort(listed.begin(), listed.end(), cups::Before);

    QueueList list;
    for (const Destination& d : listed) {
        if (d.isDefault && list.defaultIndex < 0)
            list.defaultIndex = static_cast<int>(list.names.size());
        list.names.push_back(d.instance.empty() ? d.name : d.name + "/" + d.instance);
    }
    return list;
}

QueueList ListQueues() {
    if (std::optional<QueueList> early = cups::TakeListReadAhead())
        return std::move(*early);
    return cups::AskQueueList();
}

QueuesReadAhead::QueuesReadAhead() : read_(cups::StartReadAhead()) {}

QueuesReadAhead::~QueuesReadAhead() {
    cups::EndReadAhead(read_);
}

} // namespace platform
