#pragma once
// The yardstick's printer: the default destination as libcups finds it and
// the page its PPD gives (the marked default paper's imageable area at the
// marked resolution), read on a thread of its own from the process's first
// line, as a program that starts its printer's read beside its toolkit
// does.
#include "platform/pdf/pdfcanvas.h"

#include <cups/cups.h>

#include <string>
#include <thread>

namespace bench {

class DefaultDestination {
  public:
    // Starts the read.
    DefaultDestination();
    ~DefaultDestination();
    DefaultDestination(const DefaultDestination&) = delete;
    DefaultDestination& operator=(const DefaultDestination&) = delete;

    // Each waits for the read, then throws std::runtime_error with
    // libcups's words when it failed.
    cups_dest_t* Dest();
    const platform::PdfPageSetup& Page();

  private:
    void Read();
    void Wait();

    cups_dest_t* dest_ = nullptr;
    platform::PdfPageSetup page_;
    std::string failure_;
    // Last: the read starts once what it fills is there.
    std::thread reader_;
};

} // namespace bench
