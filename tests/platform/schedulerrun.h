#pragma once
// The program's own printer service against the test program's private
// scheduler (Cups(), set up as a user's printing system may be: TLS,
// sign-in, lpoptions, odd drivers), one fresh service per run a test
// plays, beside what libcups and its commands make of the same set-up.
#include "core/printerservice.h"
#include "testprinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// The selected printer as ReadPrinterMetrics reads it.
struct Measured {
    std::string name;
    int width;
    int height;
    int dpi;
    bool operator==(const Measured& other) const {
        return name == other.name && width == other.width && height == other.height &&
               dpi == other.dpi;
    }
};
void PrintTo(const Measured& measured, std::ostream* os);

// Puts a new system printer service in place, as the program does at the
// start of a run, and returns it.
platform::PrinterService& StartRun();
// ReadPrinterMetrics on the service in place.
Measured Measure();
// The destination `name` as CUPS's raster filters measure it.
Measured MeasuredByCups(const std::string& name);
// Prints a page with one line on the service's selected printer and returns
// the id of the job the scheduler made of it on `queue`, after its end.
int PrintLine(platform::PrinterService& printer, const std::string& queue);
// A text file of one line, in the private HOME.
std::string TextLine();
// lp prints TextLine() on the default destination as this process's user,
// with `extra` in its environment; returns its result.
CommandResult LpPrints(const QProcessEnvironment& extra = QProcessEnvironment());

// The message of the platform error `use` throws ("" when none).
std::string PlatformError(const std::function<void()>& use);

// IPP job-state "completed".
constexpr int kCompleted = 9;

} // namespace testing_support
