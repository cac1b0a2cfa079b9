// A driver file in the other forms CUPS takes: lines ended by CR alone, and
// the whole file gzip-compressed as the scheduler serves it. libcups opens
// both; the program measures and prints on them as on the plain file.
#include "schedulerrun.h"
#include "tests/support/pdfpaths.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testing_support;

namespace {

QByteArray PlainPpd() {
    QFile file(BRELLOC_TESTS_DIR "/cups/a4margins600.ppd");
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read a4margins600.ppd");
    return file.readAll();
}

QByteArray Gzipped(const QByteArray& bytes) {
    QProcess gzip;
    gzip.start("gzip", {"-c", "-n"});
    gzip.write(bytes);
    gzip.closeWriteChannel();
    gzip.waitForFinished(60000);
    if (gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0)
        throw std::runtime_error("gzip failed");
    return gzip.readAllStandardOutput();
}

void AddOtherForms(PrivateCups& cups) {
    QByteArray cr = PlainPpd();
    cr.replace('\n', '\r');
    const std::string crPath = cups.Home() + "/cr.ppd";
    QFile crFile(QString::fromStdString(crPath));
    if (!crFile.open(QIODevice::WriteOnly) || crFile.write(cr) != cr.size())
        throw std::runtime_error("cannot write " + crPath);
    crFile.close();
    cups.AddPrinter("Cr", crPath);
    // lpadmin would unpack a compressed file on its way in.
    cups.AddPrinter("Gz", "a4margins600.ppd");
    cups.ReplacePpd("Gz", Gzipped(PlainPpd()).toStdString());
}

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new CupsEnvironment({{"Plain", "a4margins600.ppd"}}, SchedulerOptions(), AddOtherForms));

class OtherPpdForm : public ::testing::TestWithParam<std::string> {};

TEST_P(OtherPpdForm, IsMeasuredAndPrintedOnLikeThePlainFile) {
    const std::string queue = GetParam();
    Measured plain = MeasuredByCups("Plain");
    plain.name = queue;
    ASSERT_EQ(MeasuredByCups(queue), plain);

    Cups().SetDefault(queue);
    platform::PrinterService& printer = StartRun();
    EXPECT_EQ(Measure(), plain);
    const int job = PrintLine(printer, queue);
    EXPECT_EQ(Cups().WaitForJob(job), kCompleted);
    EXPECT_EQ(ReadPdfPaths(Cups().CaptureFile(queue)).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Forms, OtherPpdForm, ::testing::Values("Cr", "Gz"),
                         [](const auto& param) { return param.param; });

} // namespace
