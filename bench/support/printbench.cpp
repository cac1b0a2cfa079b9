/*
 * Drives the real window against a private CUPS and lets a benchmark time or inspect the jobs it
 * makes. RunPrintBench creates the application and then the bench, whose constructor sets up
 * scheduler, printer and window in that order. A benchmark chooses a sheet, clicks Print, waits
 * for the returned job id and may then read the captured bytes. SheetCalls replays the window's
 * current settings through the sheet code, so it matches the last job only while the settings are
 * unchanged.
 */
#include "bench/support/printbench.h"

#include "bench/support/rounds.h"
#include "bench/windows/sheetchoice.h"

#include "core/printer.h"
#include "measure/sizes.h"
#include "platform/logwriter.h"
#include "platform/qtprinter.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <stdexcept>

namespace bench {

namespace {

constexpr int kDpi = 600;
// Must agree with the printer's printable area, since SheetCalls tiles this page instead of asking
// the driver: 8 x 11 inches at 600 dpi.
constexpr int kAreaWidth = 4800;
constexpr int kAreaHeight = 6600;
// The width the window starts with.
constexpr int kDefaultWidthSteps = 32;

} // namespace

PrintBench::PrintBench() : cups_(std::make_unique<testing_support::PrivateCups>()) {
    cups_->AddPrinter(kQueue, "tags600.ppd");
    cups_->SetDefault(kQueue);
    // Log folder, printer and error box watcher are in place before the window exists, so nothing
    // it does at start goes past them.
    platform::SetLogFolder(logFolder_.path().toStdString());
    platform::SetPrinter(platform::MakeSystemPrinter());
    boxes_ = std::make_unique<testing_support::ErrorBoxes>();
    window_ = std::make_unique<TForm1>();
    window_->show();
    QCoreApplication::processEvents();
    // A blocking connection over the scheduler's local socket, given 30 seconds to open.
    http_ = httpConnect2(cups_->Socket().c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                         30000, nullptr);
    if (!http_)
        throw std::runtime_error("cannot connect to the private CUPS");
}

PrintBench::~PrintBench() {
    httpClose(http_);
    // The window goes before the printer it prints with is taken away; the private CUPS, a member
    // declared earlier, outlives both.
    window_.reset();
    platform::SetPrinter(nullptr);
    platform::SetLogFolder("");
}

void PrintBench::ChooseDensest() {
    ChooseSheet(*window_, kDensestWidthSteps, kDensestKind);
}

void PrintBench::ChooseDefault() {
    ChooseSheet(*window_, kDefaultWidthSteps, sheet::Kind::Rectangle);
}

int PrintBench::ClickPrint() {
    window_->PrintButton->click();
    // A failed print shows up as an error box, so this check comes before the job id is read.
    CheckNoBox();
    return dynamic_cast<platform::QtPrinter&>(platform::Printer()).LastJobId();
}

void PrintBench::WaitCompleted(int job) {
    // Asked every tenth of a millisecond or so: the scheduler's own pace is
    // what is measured.
    for (;;) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        // The URI only names the job; the request itself travels over http_.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/jobs/%d", job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "job-state");
        // cupsDoRequest frees the request, while the response is freed below, after the state has
        // been copied out of it.
        ipp_t* response = cupsDoRequest(http_, request, "/");
        ipp_attribute_t* state =
            response ? ippFindAttribute(response, "job-state", IPP_TAG_ENUM) : nullptr;
        const int value = state ? ippGetInteger(state, 0) : 0;
        ippDelete(response);
        // Completed is 9 and canceled 7, so this test must come before the >= below, which then
        // catches canceled and aborted. 0 stands for no usable answer; lower states are asked
        // again.
        if (value == IPP_JSTATE_COMPLETED)
            return;
        if (value == 0 || value >= IPP_JSTATE_CANCELED)
            throw std::runtime_error("job " + std::to_string(job) + " did not complete");
        QThread::usleep(100);
    }
}

QByteArray PrintBench::Captured() const {
    return QByteArray::fromStdString(cups_->ReadCapture(kQueue));
}

std::vector<sheet::CanvasCall> PrintBench::SheetCalls() const {
    // Filled as for a real print: dims from the two step positions at 600 dpi, then the radii from
    // the dims.
    sheet::SheetLayout layout;
    layout.kind = static_cast<sheet::Kind>(window_->TypeRadioGroup->ItemIndex());
    layout.dims =
        measure::PrintDims(window_->WUpDown->Position(), window_->HUpDown->Position(), kDpi);
    layout.radii = sheet::CornerRadiiFor(layout.dims.W, layout.dims.L);
    layout.pageWidth = kAreaWidth;
    layout.pageHeight = kAreaHeight;
    sheet::RecordingCanvas canvas;
    testing_support::FixedMarks marks;
    sheet::Box hole;
    sheet::TileSheet(canvas, layout, marks, hole);
    return canvas.calls;
}

void PrintBench::CheckNoBox() const {
    // Only the first box's text is reported; later ones are often its consequences.
    if (!boxes_->texts().empty())
        throw std::runtime_error(boxes_->texts().front().toStdString());
}

int RunPrintBench(int argc, char** argv, const std::function<void(PrintBench&, int)>& rounds) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, so the window is destroyed while the application still
    // exists.
    PrintBench run;
    rounds(run, RoundsAsked(argc, argv));
    return 0;
}

} // namespace bench
