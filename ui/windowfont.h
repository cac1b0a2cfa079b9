#pragma once
// The window's font: "MS Sans Serif" 11 pixels high where the system has it,
// otherwise a small sans serif in which every text still fits its control.
#include <QFont>
#include <QStringList>

#include <vector>

class QWidget;

namespace ui {

// Whether every button, label, check box, group caption and edit text under
// window fits the width of its control in the font it is drawn with; a
// label's text must also end before any control that lies over its line.
bool TextsFit(const QWidget& window);

// The sans serifs tried, most wanted first, where "MS Sans Serif" is not.
const std::vector<const char*>& WindowFontFamilies();

// Gives window its font (the status bar keeps the system's font): the
// largest size, at most 11 pixels, of the first family above at which
// TextsFit holds.
void ChooseWindowFont(QWidget& window);

// The font ChooseWindowFont gives window where "MS Sans Serif" is missing
// and the sans serifs present are `families`, most wanted first.
QFont WindowFontAmong(const QWidget& window, const QStringList& families);

} // namespace ui
