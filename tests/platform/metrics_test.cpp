// The measurements of the test printers, as ReadPrinterMetrics reads them
// from the real service over the private CUPS, and what the set-up dialog
// changes in them.
#include "core/error.h"
#include "measure/prt.h"
#include "tests/support/scopedenvironment.h"
#include "setupdialog.h"
#include "testprinters.h"

#include <QPrintDialog>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/time.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

using measure::PrinterMetrics;
using measure::ReadPrinterMetrics;
using namespace testing_support;

namespace {

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment(kTestQueues));

struct Measured {
    std::string name;
    int width;
    int height;
    int dpi;
};
// Names the case in test listings.
void PrintTo(const Measured& c, std::ostream* os) {
    *os << c.name;
}

void ExpectMetrics(const Measured& expected) {
    EXPECT_EQ(PrinterMetrics.PrinterName, expected.name);
    EXPECT_EQ(PrinterMetrics.PageWidth, expected.width);
    EXPECT_EQ(PrinterMetrics.PageHeight, expected.height);
    EXPECT_EQ(PrinterMetrics.PixelsPerInchX, expected.dpi);
}

// Each printer as the default one, read at the start of a run and again.
// The areas are the drivers' imageable areas in their own dots (to the
// nearest dot): Qt alone would say 1200 dpi, A4 for the Letter printers, and
// margins rounded to whole points.
class DefaultPrinter : public ::testing::TestWithParam<Measured> {};

TEST_P(DefaultPrinter, IsMeasuredInItsOwnDotsAlikeTwice) {
    Cups().SetDefault(GetParam().name);
    FreshPrinter();
    ReadPrinterMetrics();
    ExpectMetrics(GetParam());
    ReadPrinterMetrics();
    ExpectMetrics(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TestPrinters, DefaultPrinter,
                         ::testing::Values(
                             // 8 x 10.5 inches at 300 dpi.
                             Measured{"Letter300", 2400, 3150, 300},
                             // A4 less 84, 252 dots across and 168, 336 down, at 600 dpi.
                             Measured{"A4Margins600", 4622, 6513, 600},
                             // 600 across and 300 down: the resolution across is the one read,
                             // and it serves both directions.
                             Measured{"Res600x300", 4500, 6000, 600}),
                         [](const auto& param) { return param.param.name; });

// A choice confirmed (or cancelled) in the dialog on the printer that has a
// different margin on each side, and the next read.
struct DialogCase {
    std::string label;
    SetupChoice choice;
    Measured after;
};
// Names the case in test listings.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.label;
}

class SetupDialogChoice : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SetupDialogChoice, IsWhatTheNextReadMeasures) {
    Cups().SetDefault("A4Margins600");
    platform::QtPrinter& printer = FreshPrinter();
    ReadPrinterMetrics();
    ExpectMetrics({"A4Margins600", 4622, 6513, 600});

    EXPECT_EQ(RunSetupDialog(printer, GetParam().choice), GetParam().choice.confirm);
    ReadPrinterMetrics();
    ExpectMetrics(GetParam().after);

    // The dialog opens next on the printer's own margins for the paper.
    const QPageLayout layout = LastSetupDialog().printer()->pageLayout();
    const QMarginsF margins = layout.margins();
    const QMarginsF own = layout.minimumMargins();
    EXPECT_DOUBLE_EQ(margins.left(), own.left());
    EXPECT_DOUBLE_EQ(margins.top(), own.top());
    EXPECT_DOUBLE_EQ(margins.right(), own.right());
    EXPECT_DOUBLE_EQ(margins.bottom(), own.bottom());
}

SetupChoice Landscape(bool confirm) {
    SetupChoice choice;
    choice.landscape = true;
    choice.confirm = confirm;
    return choice;
}

SetupChoice DriverValue(const std::string& value) {
    SetupChoice choice;
    choice.driverValue = value;
    return choice;
}

SetupChoice Paper(const std::string& name, bool landscape = false, bool confirm = true) {
    SetupChoice choice;
    choice.paper = name;
    choice.landscape = landscape;
    choice.confirm = confirm;
    return choice;
}

SetupChoice OtherPrinter(const std::string& name) {
    SetupChoice choice;
    choice.printer = name;
    return choice;
}

INSTANTIATE_TEST_SUITE_P(
    A4Margins600, SetupDialogChoice,
    ::testing::Values(
        // Turned as the driver turns a landscape page: the area's width is
        // the portrait height.
        DialogCase{"Landscape", Landscape(true), {"A4Margins600", 6513, 4622, 600}},
        // The driver's imageable area of the new paper: Letter less 168, 252
        // dots across and 252, 84 down, at 600 dpi.
        DialogCase{"PaperLetter", Paper("US Letter"), {"A4Margins600", 4680, 6264, 600}},
        DialogCase{
            "PaperLetterLandscape", Paper("US Letter", true), {"A4Margins600", 6264, 4680, 600}},
        DialogCase{"PaperLetterCancelled",
                   Paper("US Letter", false, false),
                   {"A4Margins600", 4622, 6513, 600}},
        DialogCase{"LandscapeCancelled", Landscape(false), {"A4Margins600", 4622, 6513, 600}},
        // The driver's resolution chosen among its options.
        DialogCase{"Resolution300", DriverValue("300 DPI"), {"A4Margins600", 2311, 3256, 300}},
        DialogCase{"OtherPrinter", OtherPrinter("Letter300"), {"Letter300", 2400, 3150, 300}}),
    [](const auto& param) { return param.param.label; });

// A printer deleted once it is selected: the job opens on the queue as it
// was measured and is refused when it is made, and the numbers already read
// stay.
TEST(DeletedPrinter, IsNotValidForTheJobAndKeepsWhatWasRead) {
    Cups().AddPrinter("Doomed", "letter300.ppd");
    Cups().SetDefault("Doomed");
    platform::QtPrinter& printer = FreshPrinter();
    ReadPrinterMetrics();
    ExpectMetrics({"Doomed", 2400, 3150, 300});
    Cups().DeletePrinter("Doomed");

    printer.BeginDoc();
    try {
        printer.EndDoc();
        FAIL() << "a job went to a deleted printer";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Printer selected is not valid");
    }
    EXPECT_FALSE(printer.Printing());
    // The service keeps what it measured until it must measure afresh.
    ReadPrinterMetrics();
    ExpectMetrics({"Doomed", 2400, 3150, 300});
}

// A class is measured with the driver of its first member that is a
// printer, as the CUPS library fetches a class's driver.
TEST(PrinterClass, IsMeasuredWithItsFirstPrintersDriver) {
    for (const char* member : {"A4Margins600", "Letter300"}) {
        QProcess lpadmin;
        lpadmin.start("lpadmin", {"-p", member, "-c", "Pair"});
        ASSERT_TRUE(lpadmin.waitForFinished(60000));
        ASSERT_EQ(lpadmin.exitCode(), 0) << lpadmin.readAllStandardError().toStdString();
    }
    Cups().SetDefault("Pair");
    FreshPrinter();
    ReadPrinterMetrics();
    // The A4 area of a4margins600.ppd at its own 600 dpi.
    ExpectMetrics({"Pair", 4622, 6513, 600});
    QProcess lpadmin;
    lpadmin.start("lpadmin", {"-x", "Pair"});
    lpadmin.waitForFinished(60000);
}

// The scheduler's file of a queue's driver, dated an hour back.
std::string BackdatedDriver(const std::string& queue) {
    const std::string socket = Cups().Socket();
    const std::string file = socket.substr(0, socket.rfind('/')) + "/ppd/" + queue + ".ppd";
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    EXPECT_EQ(utimes(file.c_str(), times), 0) << file;
    return file;
}

// A run on the queue `queue`, measured.
void MeasureQueue(const std::string& queue) {
    FreshPrinter().SelectPrinter(queue);
    ReadPrinterMetrics();
}

// A driver read before is asked again only whether it changed (the
// scheduler answers that it has not from the file's date): one that the
// scheduler's queue was given afresh is read afresh.
TEST(KeptDriver, IsReadAgainOnlyWhenChanged) {
    Cups().AddPrinter("Kept", "letter300.ppd");
    const std::string file = BackdatedDriver("Kept");
    MeasureQueue("Kept");
    ExpectMetrics({"Kept", 2400, 3150, 300});

    // Changed behind the scheduler's back with its old date kept, the
    // driver is not fetched again: what was read stands.
    std::ifstream a4(std::string(BRELLOC_TESTS_DIR) + "/cups/a4margins600.ppd");
    std::stringstream text;
    text << a4.rdbuf();
    std::ofstream(file) << text.str();
    BackdatedDriver("Kept");
    MeasureQueue("Kept");
    ExpectMetrics({"Kept", 2400, 3150, 300});

    Cups().AddPrinter("Kept", "a4margins600.ppd");
    MeasureQueue("Kept");
    ExpectMetrics({"Kept", 4622, 6513, 600});
    Cups().DeletePrinter("Kept");
}

// Where the scheduler's own copy of the driver is readable here (its
// folder is the one libcups is told of), libcups links to it instead of
// fetching it; the driver is read all the same. libcups takes the folder
// once a thread, so the read is made on a thread of its own.
TEST(LocalDriver, IsReadThroughItsLink) {
    Cups().AddPrinter("Local", "a4margins600.ppd");
    FreshPrinter().SelectPrinter("Local");
    const std::string socket = Cups().Socket();
    ScopedEnvironment environment;
    environment.Set("CUPS_SERVERROOT", socket.substr(0, socket.rfind('/')).c_str());
    std::string failure;
    std::thread([&] {
        try {
            ReadPrinterMetrics();
        } catch (const platform::Error& e) {
            failure = e.what();
        }
    }).join();
    EXPECT_EQ(failure, "");
    ExpectMetrics({"Local", 4622, 6513, 600});
    Cups().DeletePrinter("Local");
}

// An extent of exactly half a dot is counted as CUPS's raster counts it, in
// floats: 1200.18 points down at 600 dpi is 10001.5 dots, which comes out
// as 10001 rows (the decimals would give 10002); 767.88 points across is
// 6399 dots exactly.
TEST(HalfDot, IsCountedAsCupsRasterCountsIt) {
    Cups().AddPrinter("HalfDot600", "halfdot600.ppd");
    MeasureQueue("HalfDot600");
    ExpectMetrics({"HalfDot600", 6399, 10001, 600});
    Cups().DeletePrinter("HalfDot600");
}

// A printer selected by a name the printing system does not know.
TEST(SelectedByName, UnknownPrinterDoesNotExist) {
    try {
        FreshPrinter().SelectPrinter("Nosuch");
        FAIL() << "an unknown printer was selected";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Printer \"Nosuch\" does not exist");
    }
}

// A driver whose imageable area reaches beyond its sheet cannot print it:
// the printer is not valid, and no job begins.
TEST(AreaBeyondThePaper, IsNotValid) {
    Cups().AddPrinter("Beyond", "beyondpaper.ppd");
    platform::QtPrinter& printer = FreshPrinter();
    printer.SelectPrinter("Beyond");
    for (const auto& use : std::vector<std::function<void()>>{[] { ReadPrinterMetrics(); },
                                                              [&] { printer.BeginDoc(); }}) {
        try {
            use();
            ADD_FAILURE() << "an area beyond its paper was measured";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "Printer selected is not valid");
        }
    }
    EXPECT_FALSE(printer.Printing());
    Cups().DeletePrinter("Beyond");
}

} // namespace
