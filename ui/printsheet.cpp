/*
 * Turns a set of choices into one printed page and its log. The printer's metrics come first,
 * since the tag dimensions, the layout and the log all rest on them. TileSheet then draws, and
 * calls back through an observer that passes its questions to the choices and its finished columns
 * to the log. The log is saved only after EndDoc, so an exception before that leaves this print's
 * log unsaved.
 */
#include "ui/printsheet.h"

#include "core/printer.h"
#include "measure/prt.h"
#include "measure/sizes.h"
#include "platform/logwriter.h"
#include "sheet/printlog.h"
#include "sheet/tiling.h"
#include "ui/sheetchoices.h"

namespace ui {

namespace {

// The marks are asked for afresh for every tag; every finished column adds
// its line to the log.
class ChoicesTiling : public sheet::TileObserver {
  public:
    // Holds references only: both objects must outlive the tiling.
    ChoicesTiling(SheetChoices& choices, sheet::PrintLog& log) : choices_(choices), log_(log) {}
    bool OpeningTicked() override { return choices_.OpeningTicked(); }
    bool PunchHoleTicked() override { return choices_.PunchHoleTicked(); }
    void ColumnFinished() override { log_.AddColumnFinished(); }

  private:
    SheetChoices& choices_;
    sheet::PrintLog& log_;
};

} // namespace

void PrintSheet(sheet::Kind kind, SheetChoices& choices, sheet::Box& holeBox) {
    // Must precede the count texts below, which PrintOptions computes from these shared metrics.
    measure::ReadPrinterMetrics();
    const measure::TPrinterMetrics& metrics = measure::PrinterMetrics;

    sheet::PrintLog log;
    log.AddJob(metrics.PrinterName, choices.KindName(kind), metrics.PageWidth, metrics.PageHeight,
               metrics.PixelsPerInchX);

    const measure::TagDims dims =
        measure::PrintDims(choices.WidthSteps(), choices.OpeningSteps(), metrics.PixelsPerInchX);
    log.AddSizes(choices.AcrossText(), choices.DownText(), choices.WidthText(),
                 choices.OpeningText(), dims);
    sheet::SheetLayout layout{kind, dims, {}, metrics.PageWidth, metrics.PageHeight};
    // The other kinds keep the empty radii set above.
    if (kind == sheet::Kind::Rounded)
        layout.radii = sheet::CornerRadiiFor(dims.W, dims.L);

    platform::PrinterService& printer = platform::Printer();
    sheet::Canvas& canvas = printer.Canvas();
    printer.BeginDoc();
    printer.SetPenWidth(2);
    ChoicesTiling tiling(choices, log);
    sheet::TileSheet(canvas, layout, tiling, holeBox);
    printer.EndDoc();

    log.AddDone();
    platform::SaveLog(log.Lines());
}

} // namespace ui
