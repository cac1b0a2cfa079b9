#pragma once
// A queue's PPD read through libcups's PPD API, as CUPS's own raster
// filters read it: the file fetched from the scheduler (cupsGetPPD3, kept
// with its modification time and fetched again only when it changed),
// opened (plain, CR line ends or gzip-compressed alike), its defaults marked,
// then the destination's options (an instance's among them) and the choices
// of the set-up dialog; the paper is ppdPageSize's, the resolution the
// marked Resolution's.
#include "platform/cups/destination.h"
#include "platform/cups/driverpaper.h"

#include <QStringList>

#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace platform::cups {

class PpdDriver {
  public:
    PpdDriver() = default;
    ~PpdDriver();
    PpdDriver(const PpdDriver&) = delete;
    PpdDriver& operator=(const PpdDriver&) = delete;

    // The paper `paperName` (the marked one when empty) of the destination's
    // driver with `driverOptions` (name, value, ...) marked; nothing when
    // the queue has no PPD (a driverless or raw queue, or a network printer
    // the scheduler holds no queue of), or the driver offers no such paper.
    // Throws Error naming the printer when its driver is there but cannot be
    // fetched or read.
    std::optional<DriverPaper> Paper(http_t* http, Destination& destination,
                                     const std::string& paperName,
                                     const QStringList& driverOptions);

  private:
    struct Kept {
        std::string file;
        int descriptor = -1; // of the file in memory, where it is one
        time_t modified = 0;
    };
    static void Drop(const Kept& kept);
    // The file of the queue's PPD, or empty when it has none.
    std::string Fetch(http_t* http, const std::string& queue);

    std::map<std::string, Kept> kept_;
};

// The process's one reader, whose files live as long as it.
PpdDriver& Drivers();

} // namespace platform::cups
