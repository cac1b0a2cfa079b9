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

  private:
    void CreateControls();
    // Runs one handler inside the error box wrapper.
    void Run(void (TForm1::*handler)());
};

// The window, set when its creation begins, before FormCreate runs.
extern TForm1* Form1;
// "Rectangle", "Rounded Corners", "Oval/Circle", in the kind group's order;
// filled by FormCreate and kept to the end of the process.
extern QStringList* KindNames;
// The punch hole's box of the tag being drawn.
extern sheet::Box HoleBox;
