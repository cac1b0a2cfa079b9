// The printer's measurements as ReadPrinterMetrics stores them: field by
// field, so that a failure part way leaves what was read before it.
#include "core/error.h"
#include "measure/prt.h"
#include "tests/support/fakeprinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using measure::PrinterMetrics;
using testing_support::FakePrinter;

TEST(ReadPrinterMetrics, StoresEachFieldAsSoonAsItIsRead) {
    const struct {
        const char* name;
        std::function<void(FakePrinter&)> prepare;
        const char* error; // "" when the read succeeds
        measure::TPrinterMetrics after;
    } cases[] = {
        {"measured", [](FakePrinter&) {}, "", {"Test Printer", 4800, 6600, 600}},
        // The name comes first and is already replaced; the numbers stay.
        {"cannot be measured",
         [](FakePrinter& p) { p.valid = false; },
         "Printer selected is not valid",
         {"Test Printer", 1, 2, 3}},
        {"no default printer",
         [](FakePrinter& p) { p.defaultIndex = -1; },
         "There is no default printer currently selected",
         {"Old", 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::FakePrinterScope scope;
        c.prepare(scope.printer());
        PrinterMetrics = {"Old", 1, 2, 3};
        std::string error;
        try {
            measure::ReadPrinterMetrics();
        } catch (const platform::Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(PrinterMetrics.PrinterName, c.after.PrinterName);
        EXPECT_EQ(PrinterMetrics.PageWidth, c.after.PageWidth);
        EXPECT_EQ(PrinterMetrics.PageHeight, c.after.PageHeight);
        EXPECT_EQ(PrinterMetrics.PixelsPerInchX, c.after.PixelsPerInchX);
    }
}

} // namespace
