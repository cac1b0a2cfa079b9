// The notice panel that covers the window while a sheet prints.
#include "ui/taghangers1.h"

#include "ui/radiogroup.h"
#include "ui/windowtexts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

void TForm1::FillNoticePanel() {
    AdRE->clear();
    AdRE->document()->setModified(false);
    AdRE->setGeometry(0, 0, width(), ContinueButton->y());
    QFont big = font();
    big.setPointSize(16);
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
}

void TForm1::ShowPrintNotice() {
    ContinueButton->show();
    // The keyboard goes with the notice: a Return or Space meant "to
    // continue" must not reach Print, which now lies under the panel.
    ContinueButton->setFocus(Qt::OtherFocusReason);
    TypeRadioGroup->hide();
    InfoRichEdit->hide();
    SelectPrintColorButton->hide();
    HoleCB1->hide();
    PrintOpeningCheckBox->hide();
    FillNoticePanel();
    AdRE->show();
    // On the screen before the print goes on: the print does not return to
    // the event loop until it ends. The edit's own repaint leaves out the
    // viewport that shows its text and colour, so that is repainted too.
    AdRE->repaint();
    AdRE->viewport()->repaint();
}

// Continue hides itself after InfoRichEdit is shown again, so the focus
// moves on to the next shown control in tab order, never back to Print.
void TForm1::ContinueButtonClick() {
    AdRE->hide();
    InfoRichEdit->show();
    ContinueButton->hide();
    TypeRadioGroup->show();
    HoleCB1->show();
    PrintOpeningCheckBox->show();
    SelectPrintColorButton->show();
}
