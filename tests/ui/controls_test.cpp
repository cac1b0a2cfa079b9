// The window as it opens: every control's kind, place, text, state and tab
// place, the stacking the notice panel relies on, and the window itself.
#include "tests/ui/windowfixture.h"

#include "ui/logo.h"
#include "ui/printoptions.h"
#include "ui/radiogroup.h"
#include "ui/startup.h"
#include "ui/updown.h"
#include "ui/windowfont.h"
#include "ui/windowfonttrial.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

struct Control {
    const char* name;
    QWidget* (*field)(TForm1&);
    const char* kind;
    QRect place;
    const char* text; // nullptr: not a single text (checked on its own)
    bool visible;
    int tab;          // the window's tab number, -1 for none
    bool tabKeyStops; // false: the Tab key passes over this kind of control
};

// The control of that name on a window.
#define FIELD(name) [](TForm1& f) -> QWidget* { return f.name; }

const Control kControls[] = {
    {"Image1", FIELD(Image1), "QLabel", {16, 8, 130, 130}, nullptr, true, -1, false},
    {"ExitButton", FIELD(ExitButton), "QPushButton", {16, 336, 75, 25}, "Exit", true, 0, true},
    {"PrintButton",
     FIELD(PrintButton),
     "QPushButton",
     {16, 312, 129, 17},
     "5.  Print                         ",
     true,
     1,
     true},
    {"StatusBar1", FIELD(StatusBar1), "QStatusBar", {0, 394, 592, 19}, nullptr, true, -1, false},
    {"StaticText1",
     FIELD(StaticText1),
     "QLabel",
     {16, 176, 125, 17},
     "2.  Brelloc Size in inches:",
     true,
     3,
     false},
    {"StaticText2", FIELD(StaticText2), "QLabel", {32, 196, 32, 17}, "Width", true, 4, false},
    {"WEdit", FIELD(WEdit), "TReadOnlyEdit", {72, 192, 57, 21}, "2.000", true, 5, true},
    {"WUpDown", FIELD(WUpDown), "TUpDown", {129, 192, 16, 21}, nullptr, true, 6, false},
    {"StaticText3", FIELD(StaticText3), "QLabel", {32, 220, 44, 17}, "Opening", true, 7, false},
    {"HEdit", FIELD(HEdit), "TReadOnlyEdit", {72, 216, 57, 21}, "1.250", true, 8, true},
    {"HUpDown", FIELD(HUpDown), "TUpDown", {129, 216, 16, 21}, nullptr, true, 9, false},
    {"PrinterSetupButton",
     FIELD(PrinterSetupButton),
     "QPushButton",
     {16, 144, 129, 25},
     "1.  Printer Setup         ",
     true,
     10,
     true},
    {"TagsAcrossEdit",
     FIELD(TagsAcrossEdit),
     "TReadOnlyEdit",
     {16, 240, 129, 21},
     "Tags Across = 2",
     true,
     11,
     true},
    {"TagsDownEdit",
     FIELD(TagsDownEdit),
     "TReadOnlyEdit",
     {16, 264, 129, 21},
     "Tags Down = 5",
     true,
     12,
     true},
    // Laid out for the notice by the window's creation.
    {"AdRE", FIELD(AdRE), "QTextEdit", {0, 0, 592, 368}, nullptr, false, 13, true},
    {"ContinueButton",
     FIELD(ContinueButton),
     "QPushButton",
     {16, 368, 137, 25},
     "Continue",
     false,
     14,
     true},
    {"TypeRadioGroup",
     FIELD(TypeRadioGroup),
     "TRadioGroup",
     {168, 328, 145, 65},
     "3. Kind of Brelloc",
     true,
     15,
     true},
    {"InfoRichEdit", FIELD(InfoRichEdit), "QTextEdit", {168, 0, 417, 305}, nullptr, true, 16, true},
    {"HoleCB1",
     FIELD(HoleCB1),
     "QCheckBox",
     {168, 312, 113, 17},
     "Print Punch Hole",
     true,
     17,
     true},
    {"SelectPrintColorButton",
     FIELD(SelectPrintColorButton),
     "QPushButton",
     {16, 288, 129, 17},
     "4. Select Print Color     ",
     true,
     18,
     true},
    {"PrintOpeningCheckBox",
     FIELD(PrintOpeningCheckBox),
     "QCheckBox",
     {304, 312, 97, 17},
     "Print Opening",
     true,
     19,
     true},
};

QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

// The control of the window that w is or lies in.
QWidget* ControlOf(QWidget* w, QWidget* window) {
    while (w && w->parentWidget() != window)
        w = w->parentWidget();
    return w;
}

// The controls the Tab key visits, starting from the focused one, once round.
std::vector<QWidget*> TabCycle(QWidget* window) {
    std::vector<QWidget*> cycle;
    QWidget* first = QApplication::focusWidget();
    if (!first)
        return cycle;
    QWidget* w = first;
    do {
        cycle.push_back(ControlOf(w, window));
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    } while (w && w != first && cycle.size() < 40);
    return cycle;
}

// The place of each control in the Tab cycle the rows call for.
std::vector<QWidget*> ExpectedTabCycle(TForm1& form) {
    std::vector<const Control*> rows;
    for (const Control& c : kControls)
        if (c.tab >= 0 && c.tabKeyStops && c.field(form)->isVisibleTo(&form))
            rows.push_back(&c);
    std::sort(rows.begin(), rows.end(),
              [](const Control* a, const Control* b) { return a->tab < b->tab; });
    std::vector<QWidget*> cycle;
    for (const Control* c : rows)
        cycle.push_back(c->field(form));
    return cycle;
}

void PrintTo(const Control& c, std::ostream* os) {
    *os << c.name;
}

class ControlTable : public WindowTest, public ::testing::WithParamInterface<Control> {};

} // namespace

TEST_P(ControlTable, MatchesTheWindowsDesign) {
    printer.metrics = {4800, 6300, 600};
    TForm1& form = Open();
    const Control& c = GetParam();
    QWidget* w = c.field(form);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &form);
    EXPECT_STREQ(w->metaObject()->className(), c.kind);
    EXPECT_EQ(w->geometry(), c.place);
    if (c.text) {
        EXPECT_EQ(TextOf(w), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(w->isVisibleTo(&form), c.visible);
    EXPECT_TRUE(w->isEnabled());

    const std::vector<QWidget*> expected = ExpectedTabCycle(form);
    const std::vector<QWidget*> actual = TabCycle(&form);
    const auto place = [w](const std::vector<QWidget*>& cycle) {
        return std::find(cycle.begin(), cycle.end(), w) - cycle.begin();
    };
    EXPECT_EQ(place(actual), place(expected)) << "place in the Tab key's cycle";
}

INSTANTIATE_TEST_SUITE_P(Window, ControlTable, ::testing::ValuesIn(kControls),
                         [](const auto& row) { return std::string(row.param.name); });

// While the notice covers the window, Tab goes between the notice and
// Continue alone, and no covered control can be given the focus; Continue
// gives them their place in the cycle back.
TEST_F(WindowTest, TabVisitsTheNoticeAndContinueOnlyWhileTheNoticeIsShown) {
    TForm1& form = Open();
    const std::vector<QWidget*> options = ExpectedTabCycle(form);
    form.ShowPrintNotice();
    EXPECT_EQ(QApplication::focusWidget(), form.ContinueButton);
    EXPECT_EQ(TabCycle(&form), (std::vector<QWidget*>{form.ContinueButton, form.AdRE}));
    for (QWidget* covered :
         {static_cast<QWidget*>(form.ExitButton), static_cast<QWidget*>(form.PrintButton),
          static_cast<QWidget*>(form.PrinterSetupButton), static_cast<QWidget*>(form.WUpDown),
          static_cast<QWidget*>(form.WEdit)}) {
        EXPECT_EQ(covered->focusPolicy(), Qt::NoFocus) << covered->objectName().toStdString();
    }
    form.ContinueButton->click();
    form.ExitButton->setFocus();
    EXPECT_EQ(TabCycle(&form), options);
    EXPECT_EQ(form.WUpDown->focusPolicy(), Qt::ClickFocus);
}

TEST_F(WindowTest, OpensWithFocusOnExitAndTheDesignsState) {
    TForm1& form = Open();
    EXPECT_EQ(QApplication::focusWidget(), form.ExitButton);
    EXPECT_EQ(form.TypeRadioGroup->ItemIndex(), 0);
    EXPECT_TRUE(form.HoleCB1->isChecked());
    EXPECT_TRUE(form.PrintOpeningCheckBox->isChecked());
    struct Range {
        TUpDown* upDown;
        int min, max, position;
    };
    for (const Range& r : {Range{form.WUpDown, 8, 128, 32}, Range{form.HUpDown, 4, 27, 20}}) {
        EXPECT_EQ(r.upDown->Min(), r.min);
        EXPECT_EQ(r.upDown->Max(), r.max);
        EXPECT_EQ(r.upDown->Position(), r.position);
    }
    for (QLineEdit* edit : {form.WEdit, form.HEdit, form.TagsAcrossEdit, form.TagsDownEdit})
        EXPECT_TRUE(edit->isReadOnly());
    ASSERT_NE(KindNames, nullptr);
    EXPECT_EQ(*KindNames, (QStringList{"Rectangle", "Rounded Corners", "Oval/Circle"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.TypeRadioGroup->Buttons()[static_cast<std::size_t>(i)]->text(),
                  KindNames->at(i));
}

// The notice panel lies above the first fourteen controls and below the last
// six: with everything shown, the centre of each control covered by the
// panel shows the panel or the control, as the window's order says.
TEST_F(WindowTest, NoticePanelIsStackedBetweenTagsDownEditAndContinueButton) {
    TForm1& form = Open();
    form.ShowPrintNotice();
    for (const Control& c : kControls) {
        QWidget* w = c.field(form);
        w->show();
        const QRect panel = form.AdRE->geometry();
        if (w == form.AdRE || !panel.contains(w->geometry().center()))
            continue;
        const bool listedAfterPanel = &c > &kControls[14];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ControlOf(form.childAt(w->geometry().center()), &form),
                  listedAfterPanel ? w : form.AdRE);
    }
}

TEST_F(WindowTest, IsAFixedDialogWithACloseBoxInTheButtonFaceColour) {
    TForm1& form = Open();
    EXPECT_EQ(form.windowTitle(), "Quorvale, Inc. Brelloc Printing");
    EXPECT_EQ(form.size(), QSize(592, 413));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(160, 150), form.palette().color(QPalette::Button));
    EXPECT_FALSE(form.windowIcon().isNull());
}

// Centred as a whole, frame included, on the screen's free area.
TEST_F(WindowTest, OpensCentredFrameIncluded) {
    window = std::make_unique<TForm1>();
    ui::ShowCentred(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect area = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    EXPECT_EQ(window->size(), QSize(592, 413));
    EXPECT_LE(std::abs(outer.left() - area.left() - (area.right() - outer.right())), 1)
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    EXPECT_LE(std::abs(outer.top() - area.top() - (area.bottom() - outer.bottom())), 1)
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
}

TEST_F(WindowTest, EveryTextFitsItsControlInTheWindowsFont) {
    TForm1& form = Open();
    EXPECT_TRUE(ui::TextsFit(form));
    EXPECT_LE(form.font().pixelSize(), 11);
    EXPECT_GE(form.font().pixelSize(), 7);
}

// The choice measures each font without giving it to the window; given to
// the window, every font tried before the chosen one must still not fit.
TEST_F(WindowTest, NoFontTriedBeforeTheChosenOneFitsWhenTheWindowHasIt) {
    TForm1& form = Open();
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("MS Sans Serif")))
        GTEST_SKIP() << "the system has MS Sans Serif";
    const QFont chosen = form.font();
    for (int pixels = 11; pixels >= chosen.pixelSize(); --pixels)
        for (const char* name : ui::WindowFontFamilies()) {
            const QString family = QString::fromLatin1(name);
            if (!families.contains(family))
                continue;
            if (pixels == chosen.pixelSize() && family == chosen.family())
                break;
            QFont tried = chosen;
            tried.setFamily(family);
            tried.setPixelSize(pixels);
            form.setFont(tried);
            EXPECT_FALSE(ui::TextsFit(form)) << name << " " << pixels << "px";
        }
    form.setFont(chosen);
    EXPECT_TRUE(ui::TextsFit(form));
}

// Trying a font without giving it to the window says what the window's own
// measure would say with the font set, for every family here at every size
// the choice tries, one trial after another as the choice makes them.
TEST_F(WindowTest, TryingAFontAgreesWithTheWindowHavingIt) {
    TForm1& form = Open();
    const QFont chosen = form.font();
    QStringList families;
    for (const char* name : ui::WindowFontFamilies())
        families << QString::fromLatin1(name);
    families += QFontDatabase::families().mid(0, 24);
    ui::WindowFontTrial trial(form);
    std::set<bool> verdicts;
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        for (int pixels = 11; pixels >= 7; --pixels) {
            QFont font = chosen;
            font.setFamily(family);
            font.setPixelSize(pixels);
            const bool tried = trial.Fits(font);
            form.setFont(font);
            EXPECT_EQ(tried, ui::TextsFit(form)) << family.toStdString() << " " << pixels << "px";
            verdicts.insert(tried);
        }
    }
    form.setFont(chosen);
    EXPECT_EQ(verdicts.size(), 2u) << "fonts that fit and fonts that do not";
}

// The edits beside the width and opening labels lie over the labels' ends:
// each label's text must end before its edit, or the edit hides part of it.
TEST_F(WindowTest, LabelsEndBeforeTheEditsBesideThem) {
    TForm1& form = Open();
    const std::pair<QLabel*, QLineEdit*> besides[] = {{form.StaticText2, form.WEdit},
                                                      {form.StaticText3, form.HEdit}};
    for (const auto& [label, edit] : besides)
        EXPECT_LE(label->x() + label->fontMetrics().horizontalAdvance(label->text()), edit->x())
            << label->text().toStdString() << " in " << form.font().family().toStdString() << " "
            << form.font().pixelSize() << "px";
}

TEST_F(WindowTest, InfoPanelHoldsTheTwentyOneLinesReadOnlyWithAScrollBar) {
    TForm1& form = Open();
    QTextDocument* doc = form.InfoRichEdit->document();
    ASSERT_EQ(doc->blockCount(), 21);
    const std::pair<int, const char*> given[] = {
        {8, ""},
        {9, "To use this software:"},
        {10, "1. Printer Setup -- select the printer, paper size, # of copies and orientation."},
        {11, "2. Brelloc Size -- use the up/down arrows at the end ot the Width and Opening to "},
        {12, "set the size you want the Brelloc to print.  The number of Brelloc's that will fit "
             "on the "},
        {13, "sheet will be shown just below."},
        {14, "3. Select the \"Kind of Brelloc\"."},
        {15, "4. Select Print Color - default is Black.  "},
        {16, "5. Print -- click print when ready to print the sheet of Brelloc's.  "},
        {17, ""},
    };
    for (const auto& [line, text] : given)
        EXPECT_EQ(doc->findBlockByNumber(line - 1).text(), QString::fromLatin1(text)) << line;
    const QString all = doc->toPlainText();
    EXPECT_TRUE(all.contains("Quorvale")) << "the terms name the maker";
    EXPECT_TRUE(doc->findBlockByNumber(18).text().startsWith("Visit our web site"));
    EXPECT_TRUE(form.InfoRichEdit->isReadOnly());
    EXPECT_EQ(form.InfoRichEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Typing changes nothing.
    form.InfoRichEdit->setFocus();
    QTest::keyClicks(form.InfoRichEdit, "xyz");
    EXPECT_EQ(doc->toPlainText(), all);
}

// The maker has no web site or mail address to give: no text of the window
// names one, the notice's included.
TEST_F(WindowTest, NoTextOfTheWindowGivesAnAddress) {
    TForm1& form = Open();
    form.ShowPrintNotice();
    QStringList texts = WindowTexts(form);
    texts << form.windowTitle();
    for (const QTextEdit* edit : form.findChildren<QTextEdit*>())
        texts << edit->toPlainText();
    for (const QWidget* widget : form.findChildren<QWidget*>())
        texts << widget->accessibleName() << widget->accessibleDescription();
    for (const QString& text : texts)
        for (const char* address : {"www.", "://", ".example", "@"})
            EXPECT_FALSE(text.contains(QLatin1String(address))) << text.toStdString();
}

TEST_F(WindowTest, StatusBarHasThreeCentredPanels) {
    TForm1& form = Open();
    const auto panels = form.StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 3);
    const QRect places[] = {{0, 0, 350, 19}, {350, 0, 130, 19}, {480, 0, 112, 19}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panels[i]->geometry(), places[i]) << i;
        EXPECT_EQ(panels[i]->alignment(), Qt::AlignCenter) << i;
    }
    EXPECT_TRUE(panels[0]->text().contains("Quorvale"));
    EXPECT_EQ(panels[1]->text(), "Version 1.0a");
    EXPECT_EQ(panels[2]->text(), "06-09-2001");
}

TEST_F(WindowTest, LogoIsShownUnscaledAndIconIs32Square) {
    TForm1& form = Open();
    const QImage logo = ui::Logo();
    EXPECT_EQ(logo.size(), QSize(130, 130));
    EXPECT_EQ(logo.depth(), 24);
    // The program's pixels are those of the logo's file as an image reader
    // reads them.
    const QImage file(QStringLiteral(BRELLOC_TESTS_DIR "/../ui/logo.ppm"));
    ASSERT_EQ(file.size(), QSize(130, 130));
    EXPECT_EQ(file.convertToFormat(QImage::Format_RGB888), logo);
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(130, 130));
    EXPECT_FALSE(form.Image1->hasScaledContents());
    // What shows is the logo, pixel for pixel.
    const QImage shown = form.grab(form.Image1->geometry()).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB888), logo);
    EXPECT_TRUE(ui::ProgramIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(WindowTest, NoticePanelHasItsColourAndNoScrollBars) {
    TForm1& form = Open();
    EXPECT_EQ(form.AdRE->palette().color(QPalette::Base), QColor(173, 233, 252));
    EXPECT_EQ(form.AdRE->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.AdRE->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(form.AdRE->isReadOnly());
}

// A print from the command line takes the sizes the window's up-downs take,
// and starts where they start.
TEST_F(WindowTest, CommandLineSizesAreTheUpDownsOwn) {
    TForm1& form = Open();
    EXPECT_EQ(form.WUpDown->Min(), ui::kWidthStepsMin);
    EXPECT_EQ(form.WUpDown->Max(), ui::kWidthStepsMax);
    EXPECT_EQ(form.WUpDown->Position(), ui::kWidthStepsStart);
    EXPECT_EQ(form.HUpDown->Min(), ui::kOpeningStepsMin);
    EXPECT_EQ(form.HUpDown->Position(), ui::kOpeningStepsStart);
    for (int width : {ui::kWidthStepsStart, 12, ui::kWidthStepsMin}) {
        form.WUpDown->SetPosition(width);
        form.WUpDownClick();
        EXPECT_EQ(std::max(form.HUpDown->Min(), form.HUpDown->Max()), ui::OpeningStepsMax(width))
            << width;
    }
}
