#pragma once
// The program's one window: the five steps of printing a sheet of tags, the
// terms and instructions, the status bar, the logo, and the notice panel
// shown while a sheet prints.
#include "sheet/marks.h"
#include "ui_taghangers1.h" // the window's form, taghangers1.ui

#include <QStringList>
#include <QWidget>

class QColorDialog;
class TPrinterSetupDialog;

// The 21 controls are the form's, named and placed as the form says; the
// two dialogs have no place on the window: the window makes the printer
// set-up dialog, and the colour dialog when it is first needed.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    QColorDialog* ColorDialog1 = nullptr; // made on the first Select Print Color

    // Event handlers.
    void ExitButtonClick();
    void PrintButtonClick();
    void WUpDownClick();
    void HUpDownClick();
    void PrinterSetupButtonClick();
    void FormCreate();
    void ContinueButtonClick();
    void SelectPrintColorButtonClick();

    // Work that several handlers share.
    void ShowTagCounts();
    void FillNoticePanel();
    void ShowPrintNotice();
    void PrintRectangleTags();
    void PrintRoundedTags();
    void PrintOvalTags();

    // The rest of FormCreate, when the start's read of the printer was still
    // on its way: once the read has ended, or before a print (waiting for
    // the read, the window served, so that the print goes on with the
    // counts shown). Runs once.
    void AwaitStartMeasure();

  private:
    // The part of FormCreate that needs the printer's measurements.
    void MeasureAtStart();

    void CreateControls();
    // Runs one handler inside the error box wrapper.
    void Run(void (TForm1::*handler)());

    // Where the start's measurement stands: taken in FormCreate or later
    // (Done), still on its way (Pending), or being taken (Taking).
    enum class StartMeasure { Done, Pending, Taking };
    StartMeasure startMeasure_ = StartMeasure::Done;
};

// The window, set when its creation begins, before FormCreate runs.
extern TForm1* Form1;
// "Rectangle", "Rounded Corners", "Oval/Circle", in the kind group's order;
// filled by FormCreate and kept to the end of the process.
extern QStringList* KindNames;
// The punch hole's box of the tag being drawn.
extern sheet::Box HoleBox;
