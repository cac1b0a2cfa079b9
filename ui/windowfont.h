#pragma once
// The window's font: "MS Sans Serif" 11 pixels high where the system has it,
// otherwise a small sans serif in which every text still fits its control.
class QWidget;

namespace ui {

// Whether every button, label, check box, group caption and edit text under
// window fits the width of its control in the font it is drawn with; a
// label's text must also end before any control that lies over its line.
bool TextsFit(const QWidget& window);

// Gives window its font (the status bar keeps the system's font).
void ChooseWindowFont(QWidget& window);

} // namespace ui
