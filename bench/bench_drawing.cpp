// A full sheet of the smallest tags (8 steps, both marks, 600 dpi, the
// printable area of US Letter with quarter-inch margins), of each kind:
// drawn through the painter canvas into a PDF in memory, and through the
// recording canvas.
#include "core/recordingcanvas.h"
#include "measure/sizes.h"
#include "platform/pdf/pdfcanvas.h"
#include "platform/qt/paintercanvas.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDpi = 600;

// The margins are 18 points, a quarter inch or 150 dots at 600 dpi, so the printable area is 4800
// x 6300 dots and starts at (150, 150).
QPageLayout LetterLayout() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

sheet::SheetLayout SmallestTags(sheet::Kind kind) {
    const QRect area = LetterLayout().paintRectPixels(kDpi);
    sheet::SheetLayout layout;
    layout.kind = kind;
    // The corner radii follow from the dims, so these must be set first.
    layout.dims = measure::PrintDims(8, 4, kDpi);
    layout.radii = sheet::CornerRadiiFor(layout.dims.W, layout.dims.L);
    layout.pageWidth = area.width();
    layout.pageHeight = area.height();
    return layout;
}

void BM_SheetIntoPdf(benchmark::State& state) {
    const sheet::SheetLayout layout = SmallestTags(static_cast<sheet::Kind>(state.range(0)));
    testing_support::FixedMarks observer;
    sheet::Box hole;
    qint64 bytes = 0;
    // Buffer, writer and painter are new in every iteration, so the time includes opening and
    // finishing the document.
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and layout must be set before the painter opens the page, so that the canvas
        // draws in 600 dpi dots of the printable area.
        writer.setResolution(kDpi);
        writer.setPageLayout(LetterLayout());
        QPainter painter(&writer);
        if (!painter.isActive()) {
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            state.SkipWithError("the PDF writer cannot be painted on");
            break;
        }
        platform::PainterCanvas canvas;
        canvas.SetPainter(&painter);
        canvas.SetPen(0x000000, 2);
        sheet::TileSheet(canvas, layout, observer, hole);
        // Ending the painter finishes the PDF, so the buffer has its full size only afterwards.
        painter.end();
        bytes = buffer.size();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SheetIntoPdf)->DenseRange(0, 2)->ArgName("kind")->Unit(benchmark::kMillisecond);

void BM_SheetIntoLeanPdf(benchmark::State& state) {
    const sheet::SheetLayout layout = SmallestTags(static_cast<sheet::Kind>(state.range(0)));
    const QRect area = LetterLayout().paintRectPixels(kDpi);
    // The same area as in SmallestTags, here with its offset on the paper, because this canvas
    // places the page itself.
    const platform::PdfPageSetup page{
        612, 792, kDpi, double(area.left()), double(area.top()), area.width(), area.height()};
    testing_support::FixedMarks observer;
    sheet::Box hole;
    // One canvas serves all iterations, so its construction is not timed; Begin and Finish bracket
    // each document.
    platform::PdfCanvas canvas;
    qint64 bytes = 0;
    for (auto _ : state) {
        canvas.Begin(page);
        canvas.SetPen(0x000000, 2);
        sheet::TileSheet(canvas, layout, observer, hole);
        bytes = canvas.Finish().size();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SheetIntoLeanPdf)->DenseRange(0, 2)->ArgName("kind")->Unit(benchmark::kMillisecond);

void BM_SheetIntoRecording(benchmark::State& state) {
    const sheet::SheetLayout layout = SmallestTags(static_cast<sheet::Kind>(state.range(0)));
    testing_support::FixedMarks observer;
    sheet::Box hole;
    sheet::RecordingCanvas canvas;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations hardly allocate, and the
        // counter below shows one sheet's calls rather than a sum.
        canvas.calls.clear();
        sheet::TileSheet(canvas, layout, observer, hole);
        benchmark::DoNotOptimize(canvas.calls.data());
    }
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(BM_SheetIntoRecording)->DenseRange(0, 2)->ArgName("kind");

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application is constructed, so the variable has to be
    // set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt has taken its own options out of argv by now and Initialize takes the benchmark's;
    // whatever remains is reported as an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
