/*
 * Presents a read-only edit to assistive tools as text that can be read and selected. Qt asks
 * interface_cast for the text interface and gets this same object, whose methods work straight on
 * the edit and keep no copy of its text, selection or cursor. Offsets count from 0, and an end
 * offset lies one past the last character.
 */
#include "ui/readonlyeditaccessible.h"

#include "ui/readonlyedit.h"

ReadOnlyEditAccessible::ReadOnlyEditAccessible(TReadOnlyEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

TReadOnlyEdit& ReadOnlyEditAccessible::Edit() const {
    // The constructor takes only a TReadOnlyEdit, so the cast holds, but the edit must still
    // exist: the result is dereferenced unchecked.
    return *static_cast<TReadOnlyEdit*>(widget());
}

void* ReadOnlyEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReadOnlyEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    // The EditableText role marks a text field; these flags tell the reader that it cannot be
    // typed in.
    state.editable = false;
    state.selectableText = true;
    return state;
}

QString ReadOnlyEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return Edit().displayText();
    return QAccessibleWidget::text(t);
}

void ReadOnlyEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Any index but 0, or an edit with nothing selected, reports the empty range 0 to 0.
    if (selectionIndex != 0 || !Edit().hasSelectedText())
        return;
    *startOffset = Edit().selectionStart();
    *endOffset = Edit().selectionEnd();
}

int ReadOnlyEditAccessible::selectionCount() const {
    return Edit().hasSelectedText() ? 1 : 0;
}

// An edit holds one selection at the most: adding one replaces it.
void ReadOnlyEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ReadOnlyEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        Edit().deselect();
}

void ReadOnlyEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The edit wants a start and a length: offsets 2 to 5 become start 2, length 3.
    if (selectionIndex == 0)
        Edit().setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyEditAccessible::cursorPosition() const {
    return Edit().cursorPosition();
}

void ReadOnlyEditAccessible::setCursorPosition(int position) {
    Edit().setCursorPosition(position);
}

QString ReadOnlyEditAccessible::text(int startOffset, int endOffset) const {
    // mid() takes a length of -1 as "to the end", so without this check offsets 5 to 4 would
    // return all the text from 5 on.
    if (startOffset > endOffset)
        return {};
    return Edit().displayText().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyEditAccessible::characterCount() const {
    return static_cast<int>(Edit().displayText().size());
}

QRect ReadOnlyEditAccessible::characterRect(int offset) const {
    const QRect place = Edit().CharacterRect(offset);
    // Returned unmapped, so that "no such character" does not gain a place on the screen.
    if (place.isEmpty())
        return place;
    return {Edit().mapToGlobal(place.topLeft()), place.size()};
}

int ReadOnlyEditAccessible::offsetAtPoint(const QPoint& point) const {
    // Yields the nearest cursor position, so a point beyond the text gives one of its ends, not
    // -1.
    return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
}

// The edit scrolls its text so that the cursor shows: to the end first,
// then back to the start, so that as much of the range as fits shows.
void ReadOnlyEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // This really moves the user's cursor, which stays at startIndex afterwards.
    Edit().setCursorPosition(endIndex);
    Edit().setCursorPosition(startIndex);
}

// One run of one font and colour from the first character to the last.
QString ReadOnlyEditAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
