// The Print command, the three print routines and the print colour.
#include "core/printer.h"
#include "measure/prt.h"
#include "measure/sizes.h"
#include "platform/logwriter.h"
#include "sheet/printlog.h"
#include "sheet/tiling.h"
#include "ui/radiogroup.h"
#include "ui/taghangers1.h"
#include "ui/updown.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QLineEdit>

namespace {

// The check boxes are read afresh for every tag; every finished column adds
// its line to the log.
class WindowTiling : public sheet::TileObserver {
  public:
    WindowTiling(const TForm1& form, sheet::PrintLog& log) : form_(form), log_(log) {}
    bool OpeningTicked() override { return form_.PrintOpeningCheckBox->isChecked(); }
    bool PunchHoleTicked() override { return form_.HoleCB1->isChecked(); }
    void ColumnFinished() override { log_.AddColumnFinished(); }

  private:
    const TForm1& form_;
    sheet::PrintLog& log_;
};

// One whole print of the given kind: the frame the three print routines share.
void PrintSheet(TForm1& form, sheet::Kind kind) {
    form.ShowPrintNotice();
    measure::ReadPrinterMetrics();
    const measure::TPrinterMetrics& metrics = measure::PrinterMetrics;

    sheet::PrintLog log;
    log.AddJob(metrics.PrinterName, KindNames->at(static_cast<int>(kind)).toStdString(),
               metrics.PageWidth, metrics.PageHeight, metrics.PixelsPerInchX);

    const measure::TagDims dims = measure::PrintDims(
        form.WUpDown->Position(), form.HUpDown->Position(), metrics.PixelsPerInchX);
    log.AddSizes(form.TagsAcrossEdit->text().toStdString(), form.TagsDownEdit->text().toStdString(),
                 form.WEdit->text().toStdString(), form.HEdit->text().toStdString(), dims);
    sheet::SheetLayout layout{kind, dims, {}, metrics.PageWidth, metrics.PageHeight};
    if (kind == sheet::Kind::Rounded)
        layout.radii = sheet::CornerRadiiFor(dims.W, dims.L);

    platform::PrinterService& printer = platform::Printer();
    sheet::Canvas& canvas = printer.Canvas();
    printer.BeginDoc();
    printer.SetPenWidth(2);
    WindowTiling tiling(form, log);
    sheet::TileSheet(canvas, layout, tiling, HoleBox);
    printer.EndDoc();

    log.AddDone();
    platform::SaveLog(log.Lines());
}

} // namespace

void TForm1::PrintButtonClick() {
    switch (TypeRadioGroup->ItemIndex()) {
    case 0:
        PrintRectangleTags();
        break;
    case 1:
        PrintRoundedTags();
        break;
    case 2:
        PrintOvalTags();
        break;
    default:
        break; // no kind selected: nothing at all
    }
}

void TForm1::PrintRectangleTags() {
    PrintSheet(*this, sheet::Kind::Rectangle);
}
void TForm1::PrintRoundedTags() {
    PrintSheet(*this, sheet::Kind::Rounded);
}
void TForm1::PrintOvalTags() {
    PrintSheet(*this, sheet::Kind::Oval);
}

void TForm1::SelectPrintColorButtonClick() {
    // The pen's colour is the one last confirmed (black until then): the
    // dialog opens on it, whatever was browsed before a cancel.
    platform::PrinterService& printer = platform::Printer();
    if (!ColorDialog1) // made when first needed: it costs the start-up dearly
        ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setCurrentColor(QColor::fromRgb(static_cast<QRgb>(printer.PenColor())));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    const QColor chosen = ColorDialog1->selectedColor();
    printer.SetPenColor(static_cast<platform::Rgb>(chosen.rgb() & 0xFFFFFFu));
}
