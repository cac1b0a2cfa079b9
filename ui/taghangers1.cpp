// The window: its controls, start-up, Exit, the size controls, the counts
// and the printer set-up.
#include "ui/taghangers1.h"

#include "measure/prt.h"
#include "measure/sizes.h"
#include "ui/errorbox.h"
#include "ui/logo.h"
#include "ui/printersetupdialog.h"
#include "ui/radiogroup.h"
#include "ui/updown.h"
#include "ui/windowfont.h"
#include "ui/windowtexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>

TForm1* Form1 = nullptr;
QStringList* KindNames = nullptr;
sheet::Box HoleBox;

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* text, QRect place) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setReadOnly(true);
    edit->setGeometry(place);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* text, QRect place) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setAutoDefault(true); // Return clicks the focused button, as Space does
    button->setGeometry(place);
    return button;
}

QLabel* MakeStaticText(QWidget* parent, const char* text, QRect place) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(place);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* text, QRect place) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setChecked(true);
    box->setGeometry(place);
    return box;
}

TUpDown* MakeUpDown(QWidget* parent, int min, int max, int position, QRect place) {
    auto* upDown = new TUpDown(parent);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetPosition(position);
    upDown->setGeometry(place);
    return upDown;
}

QTextEdit* MakeRichEdit(QWidget* parent, QRect place) {
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setGeometry(place);
    return edit;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    CreateControls();
    ui::RunGuarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Run(void (TForm1::*handler)()) {
    ui::RunGuarded(this, [this, handler] { (this->*handler)(); });
}

void TForm1::CreateControls() {
    setWindowTitle(QStringLiteral("Quorvale, Inc. Brelloc Printing"));
    setWindowIcon(ui::ProgramIcon());
    // A dialog frame: a close box and system menu, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(592, 413);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    // Made in the window's order, which is also the stacking order: each
    // control lies above the ones made before it.
    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap::fromImage(ui::MakeLogo()));
    Image1->setScaledContents(false);
    Image1->setGeometry(16, 8, 130, 130);
    ExitButton = MakeButton(this, "Exit", {16, 336, 75, 25});
    PrintButton = MakeButton(this, "5.  Print                         ", {16, 312, 129, 17});
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 394, 592, 19);
    StatusBar1->setFont(QApplication::font("QStatusBar"));
    int panelLeft = 0;
    for (const ui::StatusPanel& panel : ui::StatusPanels()) {
        auto* label = new QLabel(QString::fromLatin1(panel.text), StatusBar1);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const bool last = &panel == &ui::StatusPanels()[2];
        label->setGeometry(panelLeft, 0, last ? 592 - panelLeft : panel.width, 19);
        panelLeft += panel.width;
    }
    StaticText1 = MakeStaticText(this, "2.  Brelloc Size in inches:", {16, 176, 125, 17});
    StaticText2 = MakeStaticText(this, "Width", {32, 196, 32, 17});
    WEdit = MakeEdit(this, "2.000", {72, 192, 57, 21});
    WUpDown = MakeUpDown(this, 8, 128, 32, {129, 192, 16, 21});
    StaticText3 = MakeStaticText(this, "Opening", {32, 220, 44, 17});
    HEdit = MakeEdit(this, "1.250", {72, 216, 57, 21});
    HUpDown = MakeUpDown(this, 4, 27, 20, {129, 216, 16, 21});
    PrinterSetupButton = MakeButton(this, "1.  Printer Setup         ", {16, 144, 129, 25});
    TagsAcrossEdit = MakeEdit(this, "TagsAcrossEdit", {16, 240, 129, 21});
    TagsDownEdit = MakeEdit(this, "TagsDownEdit", {16, 264, 129, 21});
    AdRE = MakeRichEdit(this, {120, 344, 57, 49});
    AdRE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdRE->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdRE->setAlignment(Qt::AlignCenter);
    QPalette notice = AdRE->palette();
    notice.setColor(QPalette::Base, QColor(173, 233, 252)); // 16574893
    AdRE->setPalette(notice);
    AdRE->hide();
    ContinueButton = MakeButton(this, "Continue", {16, 368, 137, 25});
    ContinueButton->hide();
    TypeRadioGroup = new TRadioGroup(QStringLiteral("3. Kind of Brelloc"), ui::KindItems(), this);
    TypeRadioGroup->SetItemIndex(0);
    TypeRadioGroup->setGeometry(168, 328, 145, 65);
    InfoRichEdit = MakeRichEdit(this, {168, 0, 417, 305});
    InfoRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InfoRichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoRichEdit->setPlainText(ui::InfoLines().join(u'\n'));
    InfoRichEdit->setReadOnly(true);
    InfoRichEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    HoleCB1 = MakeCheckBox(this, "Print Punch Hole", {168, 312, 113, 17});
    SelectPrintColorButton = MakeButton(this, "4. Select Print Color     ", {16, 288, 129, 17});
    PrintOpeningCheckBox = MakeCheckBox(this, "Print Opening", {304, 312, 97, 17});

    // The tab order; the picture, the status bar, the static texts and the
    // up-down controls take no focus by Tab, and hidden controls are passed over.
    QWidget* const tabOrder[] = {ExitButton,
                                 PrintButton,
                                 WEdit,
                                 HEdit,
                                 PrinterSetupButton,
                                 TagsAcrossEdit,
                                 TagsDownEdit,
                                 AdRE,
                                 ContinueButton,
                                 TypeRadioGroup->Buttons()[0],
                                 TypeRadioGroup->Buttons()[1],
                                 TypeRadioGroup->Buttons()[2],
                                 InfoRichEdit,
                                 HoleCB1,
                                 SelectPrintColorButton,
                                 PrintOpeningCheckBox};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    ui::ChooseWindowFont(*this);

    connect(ExitButton, &QPushButton::clicked, this, [this] { Run(&TForm1::ExitButtonClick); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Run(&TForm1::PrintButtonClick); });
    connect(WUpDown, &TUpDown::Click, this, [this] { Run(&TForm1::WUpDownClick); });
    connect(HUpDown, &TUpDown::Click, this, [this] { Run(&TForm1::HUpDownClick); });
    connect(PrinterSetupButton, &QPushButton::clicked, this,
            [this] { Run(&TForm1::PrinterSetupButtonClick); });
    connect(ContinueButton, &QPushButton::clicked, this,
            [this] { Run(&TForm1::ContinueButtonClick); });
    connect(SelectPrintColorButton, &QPushButton::clicked, this,
            [this] { Run(&TForm1::SelectPrintColorButtonClick); });

    // Focus on Exit when the window is first activated.
    ExitButton->setFocus();
}

void TForm1::FormCreate() {
    if (!KindNames)
        KindNames = new QStringList; // kept to the end of the process
    KindNames->clear();
    for (const QString& kind : ui::KindItems())
        KindNames->append(kind);
    measure::ReadPrinterMetrics();
    ShowTagCounts();
    FillNoticePanel();
}

void TForm1::ExitButtonClick() {
    close();
}

void TForm1::WUpDownClick() {
    const int width = WUpDown->Position();
    WEdit->setText(QString::fromStdString(measure::SizeText(width)));
    const measure::OpeningHold hold = measure::HoldOpening(width, HUpDown->Position());
    if (hold.movePosition) {
        HUpDown->SetPosition(hold.position);
        HEdit->setText(QString::fromStdString(measure::SizeText(HUpDown->Position())));
    }
    HUpDown->SetMax(hold.maximum);
    ShowTagCounts();
}

void TForm1::HUpDownClick() {
    HEdit->setText(QString::fromStdString(measure::SizeText(HUpDown->Position())));
}

void TForm1::PrinterSetupButtonClick() {
    PrinterSetupDialog1->Execute();
    measure::ReadPrinterMetrics();
    ShowTagCounts();
}

void TForm1::ShowTagCounts() {
    const measure::TPrinterMetrics& m = measure::PrinterMetrics;
    const measure::TagCounts counts =
        measure::CountTags(WUpDown->Position(), m.PixelsPerInchX, m.PageWidth, m.PageHeight);
    TagsAcrossEdit->setText(QString::fromStdString(measure::AcrossText(counts.across)));
    TagsDownEdit->setText(QString::fromStdString(measure::DownText(counts.down)));
}
