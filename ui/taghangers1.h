#pragma once
// The program's one window: the five steps of printing a sheet of tags, the
// terms and instructions, the status bar, the logo, and the notice panel
// shown while a sheet prints.
#include "sheet/marks.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QColorDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTextEdit;

class TUpDown;
class TRadioGroup;
class TPrinterSetupDialog;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's components, in the window's own order.
    QPushButton* ExitButton = nullptr;
    QPushButton* PrintButton = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* WEdit = nullptr;
    TUpDown* WUpDown = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* HEdit = nullptr;
    TUpDown* HUpDown = nullptr;
    QPushButton* PrinterSetupButton = nullptr;
    QLineEdit* TagsAcrossEdit = nullptr;
    QLineEdit* TagsDownEdit = nullptr;
    QTextEdit* AdRE = nullptr;
    QPushButton* ContinueButton = nullptr;
    QLabel* Image1 = nullptr;
    TRadioGroup* TypeRadioGroup = nullptr;
    QTextEdit* InfoRichEdit = nullptr;
    QCheckBox* HoleCB1 = nullptr;
    QColorDialog* ColorDialog1 = nullptr; // made on the first Select Print Color
    QPushButton* SelectPrintColorButton = nullptr;
    QCheckBox* PrintOpeningCheckBox = nullptr;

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
