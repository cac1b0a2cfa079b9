// A scheduler with no printer, then printers added during the run.
#include "core/error.h"
#include "measure/prt.h"
#include "testprinters.h"
#include "ui/printersetupdialog.h"

#include <gtest/gtest.h>

using measure::PrinterMetrics;
using measure::ReadPrinterMetrics;
using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment({}));

void ExpectNoDefault(const std::function<void()>& use) {
    try {
        use();
        FAIL() << "no error without a printer";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "There is no default printer currently selected");
    }
}

TEST(NoPrinter, EveryUseFailsForTheWholeRunAndANewRunTakesTheFirstPrinter) {
    platform::QtPrinter& printer = FreshPrinter();
    EXPECT_TRUE(printer.Printers().empty());
    ExpectNoDefault([] { ReadPrinterMetrics(); });
    EXPECT_EQ(PrinterMetrics.PrinterName, "");
    EXPECT_EQ(PrinterMetrics.PageWidth, 0);
    EXPECT_EQ(PrinterMetrics.PageHeight, 0);
    EXPECT_EQ(PrinterMetrics.PixelsPerInchX, 0);
    // The dialog asks for the selected printer before it opens.
    TPrinterSetupDialog dialog(nullptr);
    ExpectNoDefault([&] { printer.ExecuteSetupDialog(dialog); });
    ExpectNoDefault([&] { printer.BeginDoc(); });

    // The list is made once a run: printers added now change nothing.
    Cups().AddPrinter("Zeta", "letter300.ppd");
    Cups().AddPrinter("Alpha", "a4margins600.ppd");
    ExpectNoDefault([] { ReadPrinterMetrics(); });
    EXPECT_EQ(PrinterMetrics.PrinterName, "");

    // CUPS can have printers and no default: a new run selects the first.
    FreshPrinter();
    ReadPrinterMetrics();
    EXPECT_EQ(PrinterMetrics.PrinterName, "Alpha");
    EXPECT_EQ(PrinterMetrics.PageWidth, 4622);
    EXPECT_EQ(PrinterMetrics.PixelsPerInchX, 600);
}

} // namespace
