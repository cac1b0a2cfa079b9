/*
 * Writes driver text and sets up queues on the private scheduler through the lpadmin command.
 * DriverText makes a PPD, AddDriver installs it by way of a temporary file, and SpoilDriver
 * overwrites the copy the scheduler keeps, so it needs a queue already added with a driver. The
 * queues made here print to a file device at the path CaptureFile gives. A failed lpadmin run is
 * thrown as std::runtime_error.
 */
#include "tests/print/testdrivers.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace print_tests {

namespace {

void LpAdmin(const QStringList& arguments) {
    QProcess process;
    process.start("lpadmin", arguments);
    process.waitForFinished(60000);
    // The exit code means something only after a normal exit, so both are checked. Callers may
    // rely on the queue being there once this returns.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("lpadmin failed: " + process.readAllStandardError().toStdString());
}

QString DeviceOf(const testing_support::PrivateCups& cups, const std::string& name) {
    return QString::fromStdString("file://" + cups.CaptureFile(name));
}

} // namespace

std::string DriverText(int dpi, const std::vector<DriverPaper>& papers) {
    std::ostringstream ppd;
    // The cupsFilter line that ends this block takes PDF at cost 0 through gziptoany, which passes
    // the data on, so the capture holds the PDF as it was sent.
    ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        << "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
        << "*PCFileName: \"MADE.PPD\"\n*Manufacturer: \"Brelloc Tests\"\n"
        << "*Product: \"(Brelloc Made)\"\n*ModelName: \"Brelloc Made\"\n"
        << "*ShortNickName: \"Brelloc Made\"\n*NickName: \"Brelloc Made\"\n"
        << "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
        << "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
        << "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
        << "*cupsFilter: \"application/pdf 0 gziptoany\"\n";
    // One name serves all the paper defaults below, so they cannot disagree. An empty list falls
    // back to Letter, which keeps those lines from being blank.
    const std::string first = papers.empty() ? std::string("Letter") : papers.front().name;
    // Both options list the same papers. A dimension of "612 792" becomes PageSize[612 792] in the
    // PostScript.
    for (const char* option : {"PageSize", "PageRegion"}) {
        ppd << "*OpenUI *" << option << "/Media Size: PickOne\n"
            << "*OrderDependency: 10 AnySetup *" << option << "\n"
            << "*Default" << option << ": " << first << "\n";
        for (const DriverPaper& paper : papers)
            ppd << "*" << option << " " << paper.name << "/" << paper.name << ": \"<</PageSize["
                << paper.dimension << "]/ImagingBBox null>>setpagedevice\"\n";
        ppd << "*CloseUI: *" << option << "\n";
    }
    ppd << "*DefaultImageableArea: " << first << "\n";
    // A paper with an empty area gets no line here, though it still gets its PaperDimension below.
    // That is how a test makes a paper without an imageable area.
    for (const DriverPaper& paper : papers)
        if (!paper.area.empty())
            ppd << "*ImageableArea " << paper.name << "/" << paper.name << ": \"" << paper.area
                << "\"\n";
    ppd << "*DefaultPaperDimension: " << first << "\n";
    for (const DriverPaper& paper : papers)
        ppd << "*PaperDimension " << paper.name << "/" << paper.name << ": \"" << paper.dimension
            << "\"\n";
    // The only choice is also the default: 600 gives "600dpi" and HWResolution[600 600].
    ppd << "*OpenUI *Resolution/Resolution: PickOne\n"
        << "*OrderDependency: 20 AnySetup *Resolution\n"
        << "*DefaultResolution: " << dpi << "dpi\n"
        << "*Resolution " << dpi << "dpi/" << dpi << " DPI: \"<</HWResolution[" << dpi << " " << dpi
        << "]>>setpagedevice\"\n"
        << "*CloseUI: *Resolution\n";
    return ppd.str();
}

void AddDriver(testing_support::PrivateCups& cups, const std::string& name,
               const std::string& ppd) {
    // The folder is removed when this function returns, which is late enough because LpAdmin waits
    // for the command to end.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot make a folder for a driver");
    const std::string file = dir.filePath("driver.ppd").toStdString();
    {
        std::ofstream out(file);
        out << ppd;
        if (!out)
            throw std::runtime_error("cannot write " + file);
    }
    // The -E has to follow -p, where it enables the queue and lets it accept jobs. Placed before,
    // it would ask for encryption instead.
    LpAdmin({"-p", QString::fromStdString(name), "-E", "-v", DeviceOf(cups, name), "-P",
             QString::fromStdString(file)});
}

void SpoilDriver(const testing_support::PrivateCups& cups, const std::string& name,
                 const std::string& text) {
    // The scheduler's own folder holds the captures in out/ and the queues'
    // drivers in ppd/.
    const std::string capture = cups.CaptureFile(name);
    // For the queue A, /t/out/A is cut to /t and gives /t/ppd/A.ppd. Searching from the end keeps
    // an earlier /out/ in the path from being taken for the captures' folder.
    const std::string file = capture.substr(0, capture.rfind("/out/")) + "/ppd/" + name + ".ppd";
    std::ofstream out(file, std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file);
}

void AddRawQueue(testing_support::PrivateCups& cups, const std::string& name) {
    // The model "raw" stands in the place of a PPD file, so this queue needs no temporary file.
    LpAdmin({"-p", QString::fromStdString(name), "-E", "-v", DeviceOf(cups, name), "-m", "raw"});
}

} // namespace print_tests
