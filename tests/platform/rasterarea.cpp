#include "rasterarea.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cups/raster.h>

#include <unistd.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>

// libcups marks its PPD calls deprecated; the raster filters' calls are
// the oracle here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace testing_support {

namespace {

RasterArea AskOverTheSocket(const std::string& name) {
    const std::size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                         instance.empty() ? nullptr : instance.c_str()),
        [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest)
        throw std::runtime_error("libcups finds no " + name + ": " + cupsLastErrorString());

    char path[1024] = "";
    time_t modified = 0;
    if (cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, path, sizeof path) !=
        HTTP_STATUS_OK)
        throw std::runtime_error("libcups gets no PPD for " + queue + ": " + cupsLastErrorString());
    std::unique_ptr<ppd_file_t, void (*)(ppd_file_t*)> ppd(ppdOpenFile(path), ppdClose);
    unlink(path);
    if (!ppd)
        throw std::runtime_error("libcups cannot open the PPD of " + queue);
    ppdMarkDefaults(ppd.get());
    cupsMarkOptions(ppd.get(), dest->num_options, dest->options);
    cups_page_header2_t header;
    if (cupsRasterInterpretPPD(&header, ppd.get(), 0, nullptr, nullptr) != 0)
        throw std::runtime_error("CUPS's raster header fails for " + name);
    return {static_cast<int>(header.cupsWidth), static_cast<int>(header.cupsHeight),
            static_cast<int>(header.HWResolution[0])};
}

} // namespace

// libcups keeps its server and connection a thread: a thread of its own
// asks the scheduler's socket, whatever this thread's client settings
// (TCP, TLS) are. The PPD's fetch finds the socket only as the default
// server (on another connection it would reconnect to the queue's URI).
RasterArea CupsRasterArea(const PrivateCups& cups, const std::string& name) {
    RasterArea area{};
    std::exception_ptr failure;
    std::thread asking([&] {
        try {
            cupsSetServer(cups.Socket().c_str());
            area = AskOverTheSocket(name);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    asking.join();
    if (failure)
        std::rethrow_exception(failure);
    return area;
}

} // namespace testing_support
