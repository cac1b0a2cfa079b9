#include "platform/cupsinfo.h"

#include "core/error.h"
#include "platform/ippclient.h"
#include "platform/ppddriver.h"
#include "platform/readahead.h"

#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace platform::cups {

namespace {

// A queue's PPD as last fetched, asked again only whether it changed.
struct KeptDriver {
    std::string text;
    std::string lastModified;
    bool askIfChanged = false;
};

// An HTTP date ("Fri, 18 Dec 2026 20:40:17 GMT") in seconds, or -1.
long long SecondsOf(const std::string& date) {
    std::tm parts{};
    const char* end = strptime(date.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return end ? static_cast<long long>(timegm(&parts)) : -1;
}

// The queue's PPD text; none when the queue has no driver of its own (a raw
// queue). A driver that is there but cannot be fetched is a failure, not a
// queue without one: measured on Qt's guess instead, the sheet would be
// wrong.
std::optional<std::string> FetchDriver(IppClient& scheduler, const std::string& queue) {
    static std::map<std::string, KeptDriver> kept;
    KeptDriver& driver = kept[queue];
    const std::string resource = IppClient::ResourceOf(queue) + ".ppd";
    HttpAnswer answer;
    try {
        answer = scheduler.Get(resource, driver.askIfChanged ? driver.lastModified : "");
    } catch (const IppClient::Failure& failure) {
        throw Error("Cannot fetch the driver of printer \"" + queue + "\": " + failure.what());
    }
    if (answer.status == 304)
        return driver.text;
    driver = KeptDriver();
    if (answer.status == 404)
        return std::nullopt;
    if (answer.status != 200)
        throw Error("Cannot fetch the driver of printer \"" + queue + "\": " + answer.reason);
    // A date is whole seconds: a driver changed within the second it was
    // fetched in would look unchanged, so only an older one is asked about.
    const long long modified = SecondsOf(answer.lastModified);
    driver.askIfChanged =
        modified >= 0 && modified + 1 < static_cast<long long>(std::time(nullptr));
    driver.lastModified = answer.lastModified;
    driver.text = answer.body;
    return std::move(answer.body);
}

// Reads the paper facts from the queue's PPD; leaves `facts` as it is when
// the queue has none (a driverless queue still gets one from the scheduler).
void ReadDriver(IppClient& scheduler, const std::string& queue, const std::string& paperName,
                QueueFacts& facts) {
    const std::optional<std::string> text = FetchDriver(scheduler, queue);
    if (!text)
        return;
    try {
        const DriverFacts driver = ReadDriverFacts(*text, paperName);
        facts.defaultPaper = driver.defaultPaper;
        facts.paper = driver.paper;
        facts.landscapeTurn = driver.landscapeTurn;
    } catch (const Error& e) {
        throw Error("Cannot read the driver of printer \"" + queue + "\": " + e.what());
    }
}

} // namespace

std::optional<QueueFacts> ReadQueue(const std::string& name, const std::string& paperName) {
    if (std::optional<std::optional<QueueFacts>> early = TakeFactsReadAhead(name, paperName))
        return std::move(*early);
    return AskQueueFacts(name, paperName);
}

std::optional<QueueFacts> AskQueueFacts(const std::string& name, const std::string& paperName) {
    const std::string queue = IppClient::QueueOf(name);
    IppClient& scheduler = Scheduler();
    IppMessage request = scheduler.Request(op::kGetPrinterAttributes);
    request.AddText(tag::kOperation, tag::kUri, "printer-uri", scheduler.PrinterUri(queue));
    request.AddText(tag::kOperation, tag::kKeyword, "requested-attributes",
                    "printer-resolution-default");
    QueueFacts facts;
    try {
        const IppMessage answer = scheduler.Send(request, "/");
        if (!IppClient::Succeeded(answer))
            return std::nullopt;
        facts.resolutionX = DefaultResolutionX(answer);
    } catch (const IppClient::Failure& failure) {
        if (failure.Encryption())
            throw Error(failure.what());
        return std::nullopt;
    }
    ReadDriver(scheduler, queue, paperName, facts);
    return facts;
}

int DefaultResolutionX(const IppMessage& answer) {
    constexpr int kPerCentimetre = 4;
    const IppAttribute* attribute = answer.Find("printer-resolution-default", tag::kResolution);
    if (!attribute || attribute->values.empty())
        return 0;
    const IppValue& value = attribute->values[0];
    return value.units == kPerCentimetre ? value.number * 254 / 100 : value.number;
}

int ResolutionXOf(const std::string& value) {
    int dpi = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        dpi = dpi * 10 + (c - '0');
    }
    return dpi;
}

} // namespace platform::cups
