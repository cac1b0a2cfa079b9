#include "platform/cupsinfo.h"

#ifdef BRELLOC_HAVE_CUPS

#include "core/error.h"
#include "platform/ppddriver.h"

#include <cups/cups.h>
// The queue's PPD is fetched with libcups's PPD calls, which it marks
// deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace platform::cups {

namespace {

// A queue named with an instance ("queue/instance") is the queue.
std::string QueueOf(const std::string& name) {
    return name.substr(0, name.find('/'));
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

Ipp AskPrinter(http_t* http, const std::string& queue, const char* const* attributes, int count) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", QueueOf(queue).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count,
                  nullptr, attributes);
    Ipp response(cupsDoRequest(http, request, "/"));
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return nullptr;
    return response;
}

struct FileRemover {
    void operator()(const char* file) const {
        if (*file)
            unlink(file);
    }
};

// The text of the queue's PPD, which libcups fetches into its temporary
// folder; none when the queue has no driver of its own (a raw queue). A
// driver that is there but cannot be fetched or read is a failure, not a
// queue without one: measured on Qt's guess instead, the sheet would be
// wrong.
std::optional<std::string> FetchDriver(const std::string& queue) {
    char file[1024] = "";
    time_t modified = 0;
    const http_status_t status =
        cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, file, sizeof file);
    const std::unique_ptr<const char, FileRemover> removal(file);
    if (status == HTTP_STATUS_NOT_FOUND)
        return std::nullopt;
    if (status != HTTP_STATUS_OK) {
        // An internal error is this side's: the file could not be made.
        const char* where =
            cupsLastError() == IPP_STATUS_ERROR_INTERNAL ? " into a temporary file" : "";
        throw Error("Cannot fetch the driver of printer \"" + queue + "\"" + where + ": " +
                    cupsLastErrorString());
    }
    const std::string unread = "Cannot read the driver of printer \"" + queue + "\"";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        throw Error(unread + " at " + file);
    return text.str();
}

// Reads the paper facts from the queue's PPD; leaves `facts` as it is when
// the queue has none (a driverless queue still gets one from the scheduler).
void ReadDriver(const std::string& queue, const std::string& paperName, QueueFacts& facts) {
    const std::optional<std::string> text = FetchDriver(QueueOf(queue));
    if (!text)
        return;
    DriverFacts driver;
    try {
        driver = ReadDriverFacts(*text, paperName);
    } catch (const Error& e) {
        throw Error("Cannot read the driver of printer \"" + QueueOf(queue) + "\": " + e.what());
    }
    facts.defaultPaper = driver.defaultPaper;
    facts.paper = driver.paper;
    facts.landscapeTurn = driver.landscapeTurn;
}

} // namespace

std::optional<QueueFacts> ReadQueue(const std::string& queue, const std::string& paperName) {
    static const char* const attributes[] = {"printer-resolution-default"};
    Ipp response = AskPrinter(CUPS_HTTP_DEFAULT, queue, attributes, 1);
    if (!response)
        return std::nullopt;
    QueueFacts facts;
    facts.resolutionX = DefaultResolutionX(response.get());
    ReadDriver(queue, paperName, facts);
    return facts;
}

int DefaultResolutionX(ipp_t* response) {
    ipp_attribute_t* attribute =
        ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attribute)
        return 0;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int xres = ippGetResolution(attribute, 0, &yres, &units);
    return units == IPP_RES_PER_CM ? xres * 254 / 100 : xres;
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

#pragma GCC diagnostic pop

#endif
