#include "ui/readonlyedit.h"

#include "ui/accessiblefactory.h"
#include "ui/readonlyeditaccessible.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The blank Qt's line edit keeps on either side of its text (its
// QLineEditPrivate::horizontalMargin, which no call returns).
constexpr int kTextMargin = 2;

} // namespace

TReadOnlyEdit::TReadOnlyEdit(QWidget* parent) : QLineEdit(parent) {
    // A screen reader reads every such edit through the one factory, installed once.
    ui::InstallAccessibleFactory<TReadOnlyEdit, ReadOnlyEditAccessible>();
    setReadOnly(true);
}

// The text's line as the edit paints it: inside the style's contents and the
// text margins, vertically centred, placed by the alignment. The window's
// texts fit their edits, which therefore never scroll them.
QRect TReadOnlyEdit::CharacterRect(int offset) const {
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                               .marginsRemoved(textMargins())
                               .adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QFontMetrics metrics = fontMetrics();
    const QSize line(metrics.horizontalAdvance(shown), metrics.height());
    const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
    const QRect placed =
        QStyle::alignedRect(layoutDirection(), across | Qt::AlignVCenter, line, contents);
    return {placed.x() + metrics.horizontalAdvance(shown.left(offset)), placed.y(),
            metrics.horizontalAdvance(shown.mid(offset, 1)), line.height()};
}
