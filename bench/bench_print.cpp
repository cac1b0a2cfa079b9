// The whole Print of the densest sheet (8 steps, "Oval/Circle", both marks,
// 600 dpi, US Letter), from the click on the real window to the job handed
// to a private CUPS scheduler, with the process's peak memory; and the same
// job with its drawing left out, so that the drawing's own cost shows beside
// the job's.
#include "core/printer.h"
#include "measure/prt.h"
#include "platform/logwriter.h"
#include "platform/qtprinter.h"
#include "tests/support/errorboxes.h"
#include "tests/support/privatecups.h"
#include "ui/radiogroup.h"
#include "ui/taghangers1.h"
#include "ui/updown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

namespace {

struct Bench {
    std::unique_ptr<testing_support::PrivateCups> cups;
    std::unique_ptr<testing_support::ErrorBoxes> boxes;
    std::unique_ptr<TForm1> window;
    QTemporaryDir logFolder;
};
Bench* bench = nullptr;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void Report(benchmark::State& state, double peakBefore) {
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["peak_growth_MB"] = PeakMegabytes() - peakBefore;
    if (!bench->boxes->texts().empty())
        state.SkipWithError(bench->boxes->texts().front().toStdString().c_str());
}

// The job alone: the measurements read, the job opened with its two-dot pen
// and handed over, with nothing drawn on its page.
void BM_JobWithoutDrawing(benchmark::State& state) {
    const double peakBefore = PeakMegabytes();
    platform::PrinterService& printer = platform::Printer();
    for (auto _ : state) {
        measure::ReadPrinterMetrics();
        printer.BeginDoc();
        printer.SetPenWidth(2);
        printer.EndDoc();
    }
    Report(state, peakBefore);
}

// The click on Print: the notice, the measurements, the log's lines, the
// job with every tag of the sheet drawn, its hand-over and the log file.
void BM_PrintDensestSheet(benchmark::State& state) {
    const double peakBefore = PeakMegabytes();
    for (auto _ : state)
        bench->window->PrintButton->click();
    Report(state, peakBefore);
}

// The lighter one first, so that its peak is not the other's.
BENCHMARK(BM_JobWithoutDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintDensestSheet)->Unit(benchmark::kMillisecond);

void OpenWindowOnDensestSheet() {
    bench->cups = std::make_unique<testing_support::PrivateCups>();
    bench->cups->AddPrinter("Tags600", "tags600.ppd");
    bench->cups->SetDefault("Tags600");
    platform::SetLogFolder(bench->logFolder.path().toStdString());
    platform::SetPrinter(platform::MakeSystemPrinter());
    bench->boxes = std::make_unique<testing_support::ErrorBoxes>();
    bench->window = std::make_unique<TForm1>();
    bench->window->show();
    // Down to the smallest width, as the user would with the arrow key.
    for (int i = 0; i < 32 - 8; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(bench->window->WUpDown, &press);
        QCoreApplication::sendEvent(bench->window->WUpDown, &release);
    }
    bench->window->TypeRadioGroup->Buttons().at(2)->click();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench state;
    bench = &state;
    OpenWindowOnDensestSheet();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    state.window.reset();
    platform::SetPrinter(nullptr);
    platform::SetLogFolder("");
    return 0;
}
