#pragma once
// The yardstick's job: a PDF page from memory through libcups's job calls,
// on one connection to the destination's scheduler, opened at the first job
// and kept for the process (with the destination's facts, which the calls
// need).
#include <cups/cups.h>

#include <QByteArray>

namespace bench {

class DestJob {
  public:
    DestJob() = default;
    ~DestJob();
    DestJob(const DestJob&) = delete;
    DestJob& operator=(const DestJob&) = delete;

    // Hands `document` to `dest` as one job of one document and returns the
    // job's id once the scheduler has accepted it; throws
    // std::runtime_error with libcups's words when it does not.
    int Print(cups_dest_t* dest, const QByteArray& document);

  private:
    http_t* http_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

} // namespace bench
