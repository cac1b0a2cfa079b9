#pragma once
// What the printer service asks CUPS directly, because Qt does not tell it:
// the driver's own resolution, default paper and exact imageable area. The
// requests go over the process's connection to the scheduler (ippclient);
// the jobs over the run's job connection (jobconnection).

#include "platform/ippmessage.h"
#include "platform/printablearea.h"

#include <optional>
#include <string>

namespace platform::cups {

// What the scheduler and the queue's driver say of one queue.
struct QueueFacts {
    int resolutionX = 0;           // printer-resolution-default across; 0 when untold
    std::string defaultPaper;      // the driver's default paper's name ("Letter", "A4")
    std::optional<PaperBox> paper; // the asked paper, when the driver knows it
    int landscapeTurn = 90;        // how the driver turns a landscape page: 90 or -90
};

// The queue's facts for the paper named `paperName` (may be empty), or
// nothing when the queue cannot be reached: deleted, or no scheduler.
// Throws platform::Error when its driver cannot be fetched or read, or the
// scheduler demands an encrypted connection.
std::optional<QueueFacts> ReadQueue(const std::string& queue, const std::string& paperName);

// The resolution across, in dots per inch, of a printer's
// printer-resolution-default among `answer`'s attributes (which IPP may
// state in dots per centimetre); 0 when it is not there.
int DefaultResolutionX(const IppMessage& answer);

// The resolution across of a driver option's value such as "600dpi" or
// "600x300dpi"; 0 when the text holds none.
int ResolutionXOf(const std::string& value);

} // namespace platform::cups
