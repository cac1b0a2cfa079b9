// A driverless queue: a second private scheduler stands in for an IPP
// Everywhere printer on the network, and the program's scheduler has a
// queue made on it with `lpadmin -m everywhere`, whose driver lpadmin makes
// from the printer's own media, margins and resolutions. The program
// measures it as CUPS's raster filters do and prints on it; the page
// reaches the printer, as lp's does.
#include "schedulerrun.h"
#include "tests/support/pdfpaths.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

std::unique_ptr<PrivateCups>& NetworkPrinter() {
    static std::unique_ptr<PrivateCups> printer;
    return printer;
}

// The printer, started before the program's scheduler and stopped after it.
class NetworkPrinterEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        SchedulerOptions options;
        options.tcp = true;
        options.servesThisProcess = false;
        NetworkPrinter() = std::make_unique<PrivateCups>(options);
        NetworkPrinter()->AddPrinter("Device", "a4margins600.ppd");
    }
    void TearDown() override { NetworkPrinter().reset(); }
};

void AddDriverlessQueue(PrivateCups& cups) {
    cups.AddEverywherePrinter("Driverless", NetworkPrinter()->PrinterUri("Device"));
    cups.SetDefault("Driverless");
}

[[maybe_unused]] auto* const kPrinter =
    ::testing::AddGlobalTestEnvironment(new NetworkPrinterEnvironment);
[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({}, SchedulerOptions(), AddDriverlessQueue));

// The job on the driverless queue completed and its page reached the printer.
void ExpectPrintedOnTheDevice(int job, int deviceJobsBefore) {
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    const int deviceJob = NetworkPrinter()->LastJob("Device");
    ASSERT_GT(deviceJob, deviceJobsBefore);
    EXPECT_EQ(NetworkPrinter()->WaitForJob(deviceJob), kCompleted);
}

TEST(DriverlessQueue, LpPrintsOnThePrinter) {
    const int before = NetworkPrinter()->LastJob("Device");
    const CommandResult lp = LpPrints();
    ASSERT_EQ(lp.exitCode, 0) << lp.output;
    ExpectPrintedOnTheDevice(Cups().LastJob("Driverless"), before);
}

TEST(DriverlessQueue, TheProgramMeasuresItAndPrintsOnThePrinter) {
    const int before = NetworkPrinter()->LastJob("Device");
    NetworkPrinter()->ClearCapture("Device");
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Driverless"));
    ExpectPrintedOnTheDevice(PrintLine(printer, "Driverless"), before);
    EXPECT_EQ(ReadPdfPaths(NetworkPrinter()->CaptureFile("Device")).size(), 1u);
}

} // namespace
