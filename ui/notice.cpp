// The notice panel that covers the window while a sheet prints.
#include "ui/taghangers1.h"

#include "ui/radiogroup.h"
#include "ui/windowtexts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

constexpr int kNoticePoints = 16;
// The panel's document revision that the last fill left.
constexpr const char* kFilledRevision = "filledRevision";

QFont NoticeFont(const QWidget& form) {
    QFont big = form.font();
    big.setPointSize(kNoticePoints);
    return big;
}

// The panel still holds what the last fill put there, at the place and in
// the font a fill would give it now: nothing typed, pasted or formatted
// since (any of that is a new revision of its document), and not left
// unfilled by a failed start-up.
bool NoticeAsFilled(const QTextEdit& panel, const QWidget& form, const QRect& place) {
    const QVariant filled = panel.property(kFilledRevision);
    return filled.isValid() && filled.toInt() == panel.document()->revision() &&
           panel.geometry() == place && panel.font() == NoticeFont(form) &&
           panel.toPlainText() == ui::NoticeLines().join(QLatin1Char('\n'));
}

// The panel shows its text from the top, with the cursor at its start and
// nothing selected, as a fill leaves it.
bool AtStart(const QTextEdit& panel) {
    const QTextCursor cursor = panel.textCursor();
    return cursor.position() == 0 && !cursor.hasSelection() &&
           panel.verticalScrollBar()->value() == panel.verticalScrollBar()->minimum() &&
           panel.horizontalScrollBar()->value() == panel.horizontalScrollBar()->minimum();
}

// Where a covered control keeps its own focus policy while the notice covers it.
constexpr const char* kUncoveredFocus = "uncoveredFocusPolicy";

// The controls the panel lies over (those made before it) take no focus
// while it covers them, so that no key reaches them: Tab goes between the
// panel and Continue, the only way on.
void CoverControls(QWidget& form, QWidget& panel) {
    for (QObject* child : form.children()) {
        if (child == &panel)
            return;
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->property(kUncoveredFocus).isValid())
            continue;
        control->setProperty(kUncoveredFocus, static_cast<int>(control->focusPolicy()));
        control->setFocusPolicy(Qt::NoFocus);
    }
}

void UncoverControls(QWidget& form) {
    for (QObject* child : form.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        const QVariant policy = control->property(kUncoveredFocus);
        if (!policy.isValid())
            continue;
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy.toInt()));
        control->setProperty(kUncoveredFocus, QVariant());
    }
}

} // namespace

void TForm1::FillNoticePanel() {
    AdRE->clear();
    AdRE->document()->setModified(false);
    AdRE->setGeometry(0, 0, width(), ContinueButton->y());
    const QFont big = NoticeFont(*this);
    AdRE->setFont(big);
    QPalette blue = AdRE->palette();
    blue.setColor(QPalette::Text, QColor(0, 0, 255));
    AdRE->setPalette(blue);

    QTextCharFormat text;
    text.setFont(big);
    text.setForeground(QColor(0, 0, 255));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor cursor(AdRE->document());
    bool first = true;
    for (const QString& line : ui::NoticeLines()) {
        if (first)
            cursor.setBlockFormat(centred);
        else
            cursor.insertBlock(centred, text);
        first = false;
        cursor.insertText(line, text);
    }
    AdRE->setCurrentCharFormat(text);
    AdRE->setProperty(kFilledRevision, AdRE->document()->revision());
}

void TForm1::ShowPrintNotice() {
    ContinueButton->show();
    // The keyboard goes with the notice: a Return or Space meant "to
    // continue" must not reach Print, which now lies under the panel.
    ContinueButton->setFocus(Qt::OtherFocusReason);
    CoverControls(*this, *AdRE);
    TypeRadioGroup->hide();
    InfoRichEdit->hide();
    SelectPrintColorButton->hide();
    HoleCB1->hide();
    PrintOpeningCheckBox->hide();
    // Filling lays the text out afresh, the larger part of the notice's
    // cost: a panel that still holds its fill only loses the user's
    // selection, as a fill would clear it.
    if (NoticeAsFilled(*AdRE, *this, QRect(0, 0, width(), ContinueButton->y()))) {
        if (!AtStart(*AdRE)) // moving the cursor costs a third of the notice
            AdRE->setTextCursor(QTextCursor(AdRE->document()));
    } else
        FillNoticePanel();
    AdRE->show();
    // On the screen before the print goes on: the print returns to the
    // event loop only while it waits for the scheduler, and a print that
    // fails at once never does. The edit's own repaint leaves out the
    // viewport that shows its text and colour unless that is marked for
    // painting too; then one pass paints both.
    AdRE->viewport()->update();
    AdRE->repaint();
}

// Continue hides itself after InfoRichEdit is shown again, so the focus
// moves on to the next shown control in tab order, never back to Print.
void TForm1::ContinueButtonClick() {
    UncoverControls(*this);
    AdRE->hide();
    InfoRichEdit->show();
    ContinueButton->hide();
    TypeRadioGroup->show();
    HoleCB1->show();
    PrintOpeningCheckBox->show();
    SelectPrintColorButton->show();
}
