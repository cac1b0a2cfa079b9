#pragma once
// One destination as libcups finds it by its name ("queue" or
// "queue/instance"): the queue's own attributes with the user's lpoptions
// for it (an instance's options among them), and the printer's
// capabilities, asked for when first needed.
#include "platform/joboptions.h"

#include <cups/cups.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::cups {

class Destination {
  public:
    // Takes `dest` (one destination as cupsGetNamedDest returns it) over.
    explicit Destination(cups_dest_t* dest);
    ~Destination();
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // The destination named so, asked over `http`; null when there is none
    // (the name unknown, or no scheduler).
    static std::unique_ptr<Destination> Named(http_t* http, const std::string& name);

    cups_dest_t* Get() const { return dest_; }
    // "queue" or "queue/instance".
    std::string Name() const;
    const char* Queue() const { return dest_->name; }
    // The user's own options for the destination (the lpoptions lines of
    // the queue and of its instance), without what libcups adds to them from
    // the printer: its description and its defaults, which the scheduler
    // applies to a job by itself. Worked out once.
    JobOptions UserOptions(http_t* http);
    // The printer's capabilities (cupsCopyDestInfo), asked once and kept
    // with the destination; null when the printer cannot tell them.
    cups_dinfo_t* Info(http_t* http);

  private:
    cups_dest_t* dest_;
    cups_dinfo_t* info_ = nullptr;
    std::optional<JobOptions> userOptions_;
};

// "queue/instance" of a destination as libcups names it.
std::string NameOf(const cups_dest_t& dest);

} // namespace platform::cups
