// A client that asks for encryption, against a scheduler reached over TCP
// that offers TLS: lp prints over TLS, and the program finds the printer,
// measures it and prints over TLS as well. The client asks in its
// environment (CUPS_ENCRYPTION), or where built so, in ~/.cups/client.conf.
#include "schedulerrun.h"
#include "tests/support/pdfpaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace testing_support;

namespace {

void AskForEncryption(PrivateCups& cups) {
    cups.SetDefault("Six");
#ifdef BRELLOC_ENCRYPTION_IN_CLIENT_CONF
    cups.WriteUserFile("client.conf", "Encryption Required\n");
#else
    setenv("CUPS_ENCRYPTION", "Required", 1);
#endif
}

SchedulerOptions OverTls() {
    SchedulerOptions options;
    options.tcp = true;
    options.clientOverTcp = true;
    options.tls = true;
    return options;
}

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Six", "a4margins600.ppd"}}, OverTls(), AskForEncryption));

TEST(AskedForEncryption, LpPrintsOverTls) {
    const int encrypted = Cups().EncryptedConnections();
    const CommandResult lp = LpPrints();
    ASSERT_EQ(lp.exitCode, 0) << lp.output;
    EXPECT_EQ(Cups().WaitForJob(Cups().LastJob("Six")), kCompleted);
    EXPECT_GT(Cups().EncryptedConnections(), encrypted);
}

TEST(AskedForEncryption, TheProgramMeasuresAndPrintsOverTls) {
    const int encrypted = Cups().EncryptedConnections();
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), MeasuredByCups("Six"));
    const int job = PrintLine(printer, "Six");
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(ReadPdfPaths(Cups().CaptureFile("Six")).size(), 1u);
    EXPECT_GT(Cups().EncryptedConnections(), encrypted);
}

} // namespace
