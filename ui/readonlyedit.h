#pragma once
// A one-line edit that shows a text the program sets and the user can only
// read, select and copy: the window's sizes and counts. A screen reader
// hears it as read-only, not as a field to type in.
#include <QLineEdit>

class TReadOnlyEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TReadOnlyEdit(QWidget* parent = nullptr);

    // Where the character at offset stands in the edit, for a screen
    // reader's magnifier; an empty rectangle past the text's end.
    QRect CharacterRect(int offset) const;
};
