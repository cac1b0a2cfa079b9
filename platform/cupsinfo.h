#pragma once
// What the printer service asks CUPS directly, because Qt does not tell it:
// whether a queue still exists, the driver's own resolution, default paper
// and exact imageable area, and the hand-over of a finished job with the
// scheduler's answer. Only built where libcups is.

#include "platform/joboptions.h"
#include "platform/printablearea.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
std::optional<QueueFacts> ReadQueue(const std::string& queue, const std::string& paperName);

// True while the scheduler knows the queue.
bool QueueExists(const std::string& queue);

// The resolution across of a driver option's value such as "600dpi" or
// "600x300dpi"; 0 when the text holds none.
int ResolutionXOf(const std::string& value);

using Options = JobOptions;

// Hands `document` (a PDF) to the queue as one job and returns its id.
// `whileSending` runs at least once while the data goes out, between its
// pieces. Throws platform::Error naming the queue and the scheduler's reason
// when the job is refused.
int SubmitPdf(const std::string& queue, const std::string& title, const std::string& document,
              const Options& options, const std::function<void()>& whileSending);

} // namespace platform::cups
