// The notice panel that covers the window while a sheet prints.
#include "tests/ui/windowfixture.h"

#include "ui/errorbox.h"
#include "ui/radiogroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QStringList kNotice{"Visit our web site",
                          "",
                          "",
                          "",
                          "Quorvale Ware development is paid for by your",
                          "orders of Quorvale products, Thank you.",
                          "",
                          "",
                          "Wait for Printing to complete, before pressing Continue.",
                          ""};

QStringList Lines(const QTextEdit* edit) {
    QStringList lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

std::vector<QWidget*> Options(TForm1& f) {
    return {f.TypeRadioGroup, f.InfoRichEdit, f.SelectPrintColorButton, f.HoleCB1,
            f.PrintOpeningCheckBox};
}

std::vector<QWidget*> Covered(TForm1& f) {
    return {f.Image1,      f.ExitButton,         f.PrintButton,
            f.StaticText1, f.StaticText2,        f.WEdit,
            f.WUpDown,     f.StaticText3,        f.HEdit,
            f.HUpDown,     f.PrinterSetupButton, f.TagsAcrossEdit,
            f.TagsDownEdit};
}

void ExpectNoticeShown(TForm1& f) {
    EXPECT_TRUE(f.AdRE->isVisible());
    EXPECT_EQ(f.AdRE->geometry(), QRect(0, 0, 592, 368));
    EXPECT_TRUE(f.ContinueButton->isVisible());
    EXPECT_EQ(f.ContinueButton->y(), f.AdRE->geometry().bottom() + 1);
    EXPECT_TRUE(f.StatusBar1->isVisible());
    for (QWidget* w : Options(f))
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    for (QWidget* w : Covered(f))
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->metaObject()->className();
}

void ExpectOptionsShown(TForm1& f) {
    EXPECT_FALSE(f.AdRE->isVisible());
    EXPECT_FALSE(f.ContinueButton->isVisible());
    for (QWidget* w : Options(f))
        EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
}

// The ten lines, each a centred paragraph, all of them blue in the window's
// face at 16 points.
void ExpectNoticeText(TForm1& f) {
    EXPECT_EQ(Lines(f.AdRE), kNotice);
    for (QTextBlock b = f.AdRE->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_EQ(format.foreground().color(), QColor(0, 0, 255));
            EXPECT_EQ(format.font().pointSize(), 16);
            EXPECT_EQ(format.font().family(), f.font().family());
        }
    }
}

class NoticeAfterPrints : public WindowTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(NoticeAfterPrints, CoversTheWindowWithExactlyTheTenLines) {
    TForm1& form = Open();
    for (int print = 0; print < GetParam(); ++print) {
        form.ShowPrintNotice();
        ExpectNoticeShown(form);
        EXPECT_EQ(Lines(form.AdRE), kNotice);
        // What the user types into the panel goes at the next fill.
        form.AdRE->setFocus();
        QTest::keyClicks(form.AdRE, "typed");
        form.ContinueButton->click();
        ExpectOptionsShown(form);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, NoticeAfterPrints, ::testing::Values(1, 3));

// The window's creation lays the hidden panel out and fills it; the first
// print only shows it.
TEST_F(WindowTest, CreationLeavesTheNoticeHiddenInItsPlaceAndFilled) {
    TForm1& form = Open();
    EXPECT_FALSE(form.AdRE->isVisible());
    EXPECT_EQ(form.AdRE->geometry(), QRect(0, 0, 592, 368));
    EXPECT_EQ(form.AdRE->font().pointSize(), 16);
    ExpectNoticeText(form);
    const int filled = form.AdRE->document()->revision();
    form.ShowPrintNotice();
    EXPECT_EQ(form.AdRE->document()->revision(), filled);
    ExpectNoticeShown(form);
}

// Text selected in the panel, or typed and taken back, changes nothing the
// next notice shows: the ten lines, in their format, the cursor at their
// start and no selection.
TEST_F(WindowTest, NoticeAfterASelectionOrAnUndoneEditIsAsFilled) {
    TForm1& form = Open();
    form.ShowPrintNotice();
    form.AdRE->setFocus();
    form.AdRE->selectAll();
    ASSERT_TRUE(form.AdRE->textCursor().hasSelection());
    form.ContinueButton->click();
    form.ShowPrintNotice();
    EXPECT_FALSE(form.AdRE->textCursor().hasSelection());
    EXPECT_EQ(Lines(form.AdRE), kNotice);

    form.AdRE->moveCursor(QTextCursor::End);
    form.ContinueButton->click();
    form.ShowPrintNotice();
    EXPECT_EQ(form.AdRE->textCursor().position(), 0);

    form.AdRE->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.AdRE, "x");
    form.AdRE->undo();
    form.ContinueButton->click();
    form.ShowPrintNotice();
    EXPECT_EQ(Lines(form.AdRE), kNotice);
    for (QTextBlock b = form.AdRE->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 0, 255));
            EXPECT_EQ(it.fragment().charFormat().font().pointSize(), 16);
        }
}

TEST_F(WindowTest, NoticeTextIsCentredBlueSixteenPointsOnItsColour) {
    TForm1& form = Open();
    form.ShowPrintNotice();
    ExpectNoticeText(form);
    // Painted: the panel's colour where no text is, blue where the last line is.
    const QImage shot = form.grab(form.AdRE->geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(5, 360), QColor(173, 233, 252));
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y)
        for (int x = 0; x < shot.width() && !blue; ++x) {
            const QColor c = shot.pixelColor(x, y);
            blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_TRUE(blue);
}

// The print does not return to the event loop until it ends, so the panel
// must be on the screen, all of it, by the time ShowPrintNotice returns:
// what the screen holds then (nothing handled in between) is the panel as
// it paints itself, over the covered controls as over the hidden ones.
TEST_F(WindowTest, NoticeIsOnTheScreenWholeBeforeThePrintGoesOn) {
    TForm1& form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents(); // the window as it opens, fully painted
    form.ShowPrintNotice();
    const QRect panel = form.AdRE->geometry();
    const QImage onScreen =
        form.screen()
            ->grabWindow(form.winId(), panel.x(), panel.y(), panel.width(), panel.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage painted = form.AdRE->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), painted.size());
    EXPECT_TRUE(onScreen == painted);
    // Where the logo and Exit lie, the screen shows the panel's colour.
    for (QWidget* covered :
         {static_cast<QWidget*>(form.Image1), static_cast<QWidget*>(form.ExitButton)})
        EXPECT_EQ(onScreen.pixelColor(covered->geometry().center()), QColor(173, 233, 252))
            << covered->metaObject()->className();
}

// A print that fails after the notice is up leaves the notice up; Continue
// brings the controls back as after a good print.
TEST_F(WindowTest, FailedPrintLeavesTheNoticeUpUntilContinue) {
    NoPrinter();
    TForm1& form = Open();
    boxes.clear();
    ui::RunGuarded(&form, [&] {
        form.ShowPrintNotice();
        measure::ReadPrinterMetrics();
    });
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{"There is no default printer currently selected."});
    ExpectNoticeShown(form);
    EXPECT_EQ(Lines(form.AdRE), kNotice);
    form.ContinueButton->click();
    ExpectOptionsShown(form);
}
