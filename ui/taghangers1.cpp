// The window: its controls, start-up, Exit, the size controls, the counts
// and the printer set-up.
#include "ui/taghangers1.h"

#include "core/printer.h"
#include "measure/prt.h"
#include "measure/sizes.h"
#include "ui/checkboxclickstyle.h"
#include "ui/errorbox.h"
#include "ui/heldkeyfilter.h"
#include "ui/logo.h"
#include "ui/passworddialog.h"
#include "ui/printersetupdialog.h"
#include "ui/radiogroup.h"
#include "ui/updown.h"
#include "ui/updownkeys.h"
#include "ui/windowfont.h"
#include "ui/windowtexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

TForm1* Form1 = nullptr;
QStringList* KindNames = nullptr;
sheet::Box HoleBox;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    CreateControls();
    // The printing system may want a password from the first measurement on.
    TPasswordDialog::Install(this);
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
    // A dialog frame: a close box and system menu, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls, made in the window's order, which is also the stacking
    // order: each control lies above the ones made before it.
    setupUi(this);

    // What the form cannot say: the system's colours and fonts, the pictures
    // the program carries, the panel and button that Designer has no way to
    // hide, and the printer set-up dialog.
    setWindowIcon(ui::ProgramIcon());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    Image1->setPixmap(ui::LogoPixmap());
    StatusBar1->setFont(QApplication::font("QStatusBar"));
    // Centred through its document: the edit's own setAlignment would lay
    // the hidden panel out at once, and every fill after it again.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    QTextCursor(AdRE->document()).mergeBlockFormat(centred);
    AdRE->hide();
    ContinueButton->hide();
    // The information text keeps the glyphs its layout found: by default
    // each line drops them when laid out and shapes its text again to paint.
    for (QTextBlock b = InfoRichEdit->document()->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);

    ui::ChooseWindowFont(*this);

    // What the form cannot give: one click per press of a held key, the size
    // edits' Up and Down keys stepping their up-downs, check boxes that take
    // a click on their whole width.
    auto* heldKeys = new HeldKeyFilter(this);
    for (QPushButton* button :
         {ExitButton, PrintButton, PrinterSetupButton, ContinueButton, SelectPrintColorButton})
        button->installEventFilter(heldKeys);
    new UpDownKeys(WEdit, WUpDown);
    new UpDownKeys(HEdit, HUpDown);
    // Made after the check boxes, so that it is freed after them.
    auto* clickStyle = new CheckBoxClickStyle;
    clickStyle->setParent(this);
    HoleCB1->setStyle(clickStyle);
    PrintOpeningCheckBox->setStyle(clickStyle);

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
    platform::PrinterService& printer = platform::Printer();
    if (printer.ReadingAhead()) {
        // A scheduler that is slow to answer: the window opens now, its
        // counts reading "TagsAcrossEdit" and "TagsDownEdit", and the rest
        // of the start runs once the printer has answered.
        startMeasure_ = StartMeasure::Pending;
        QPointer<TForm1> self(this);
        printer.WhenReadAhead([self] {
            if (self)
                self->AwaitStartMeasure();
        });
        return;
    }
    MeasureAtStart();
}

void TForm1::MeasureAtStart() {
    measure::ReadPrinterMetrics();
    ShowTagCounts();
    FillNoticePanel();
}

void TForm1::AwaitStartMeasure() {
    if (startMeasure_ != StartMeasure::Pending)
        return;
    startMeasure_ = StartMeasure::Taking;
    // Its failure shows in the box, as the start's would have.
    Run(&TForm1::MeasureAtStart);
    startMeasure_ = StartMeasure::Done;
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
    // Before the start's measurement the counts wait for it; it shows them
    // for the width as it is then.
    if (startMeasure_ == StartMeasure::Done)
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
