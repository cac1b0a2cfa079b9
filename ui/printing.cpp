// The Print command, the three print routines and the print colour.
#include "core/printer.h"
#include "ui/printsheet.h"
#include "ui/radiogroup.h"
#include "ui/sheetchoices.h"
#include "ui/taghangers1.h"
#include "ui/updown.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QLineEdit>

namespace {

// The print's choices are the window's controls as they stand: the texts as
// the window last set them, the check boxes read afresh for every tag.
class WindowChoices : public ui::SheetChoices {
  public:
    explicit WindowChoices(const TForm1& form) : form_(form) {}
    std::string KindName(sheet::Kind kind) const override {
        return KindNames->at(static_cast<int>(kind)).toStdString();
    }
    int WidthSteps() const override { return form_.WUpDown->Position(); }
    int OpeningSteps() const override { return form_.HUpDown->Position(); }
    std::string AcrossText() const override { return form_.TagsAcrossEdit->text().toStdString(); }
    std::string DownText() const override { return form_.TagsDownEdit->text().toStdString(); }
    std::string WidthText() const override { return form_.WEdit->text().toStdString(); }
    std::string OpeningText() const override { return form_.HEdit->text().toStdString(); }
    bool OpeningTicked() override { return form_.PrintOpeningCheckBox->isChecked(); }
    bool PunchHoleTicked() override { return form_.HoleCB1->isChecked(); }

  private:
    const TForm1& form_;
};

// One whole print of the given kind from the window: the notice first, so
// that it is up even when the printer cannot be measured (a printer measured
// already has its job made at the scheduler meanwhile), then the start's
// measurement when it is still on its way, so that the log has the counts.
void PrintFromWindow(TForm1& form, sheet::Kind kind) {
    platform::Printer().PrepareJob();
    form.ShowPrintNotice();
    form.AwaitStartMeasure();
    WindowChoices choices(form);
    ui::PrintSheet(kind, choices, HoleBox);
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
    PrintFromWindow(*this, sheet::Kind::Rectangle);
}
void TForm1::PrintRoundedTags() {
    PrintFromWindow(*this, sheet::Kind::Rounded);
}
void TForm1::PrintOvalTags() {
    PrintFromWindow(*this, sheet::Kind::Oval);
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
