#include "platform/cupsinfo.h"

#ifdef BRELLOC_HAVE_CUPS

#include <cups/cups.h>
// The driver's exact imageable area is in its PPD; libcups marks the PPD
// calls deprecated, yet they are the only way to read it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <unistd.h>

#include <cctype>
#include <memory>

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

int ResolutionXFrom(ipp_t* response) {
    ipp_attribute_t* attribute =
        ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attribute)
        return 0;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int xres = ippGetResolution(attribute, 0, &yres, &units);
    return units == IPP_RES_PER_CM ? xres * 254 / 100 : xres;
}

// Reads the paper facts from the queue's PPD; leaves `facts` as it is when
// the queue has none (a driverless queue still gets one from the scheduler).
void ReadDriver(const std::string& queue, const std::string& paperName, QueueFacts& facts) {
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, QueueOf(queue).c_str());
    if (!file)
        return;
    ppd_file_t* ppd = ppdOpenFile(file);
    unlink(file);
    if (!ppd)
        return;
    ppdMarkDefaults(ppd);
    if (ppd_choice_t* choice = ppdFindMarkedChoice(ppd, "PageSize"))
        facts.defaultPaper = choice->choice;
    facts.landscapeTurn = ppd->landscape < 0 ? -90 : 90;
    const std::string name = paperName.empty() ? facts.defaultPaper : paperName;
    if (ppd_size_t* size = ppdPageSize(ppd, name.c_str()))
        facts.paper =
            PaperBox{size->width, size->length, size->left, size->bottom, size->right, size->top};
    ppdClose(ppd);
}

} // namespace

std::optional<QueueFacts> ReadQueue(const std::string& queue, const std::string& paperName) {
    static const char* const attributes[] = {"printer-resolution-default"};
    Ipp response = AskPrinter(CUPS_HTTP_DEFAULT, queue, attributes, 1);
    if (!response)
        return std::nullopt;
    QueueFacts facts;
    facts.resolutionX = ResolutionXFrom(response.get());
    ReadDriver(queue, paperName, facts);
    return facts;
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
