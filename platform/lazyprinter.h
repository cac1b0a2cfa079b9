#pragma once
// The service's one QPrinter, made when something first needs it: the
// set-up dialog, a job, or a measurement that the driver cannot answer.
// Making one asks the printing system for its printers and their drivers
// all over again, which a start-up that only measures never needs.
#include <QPrinter>

#include <memory>

namespace platform {

class LazyPrinter {
  public:
    QPrinter& Get() {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *printer_;
    }
    bool Made() const { return printer_ != nullptr; }

  private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace platform
