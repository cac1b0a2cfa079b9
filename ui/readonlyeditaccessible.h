#pragma once
// What a screen reader learns of a read-only edit: a text field whose text
// it can read, select and move the cursor in, stated read-only and not
// editable. Qt's own interface for a line edit states every one editable,
// and Qt hands that interface out only as the edit's one interface, not to
// be wrapped, so this one answers through the edit's public calls.
#include <QAccessibleWidget>

class TReadOnlyEdit;

class ReadOnlyEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ReadOnlyEditAccessible(TReadOnlyEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    TReadOnlyEdit& Edit() const;
};
