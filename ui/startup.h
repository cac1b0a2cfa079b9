#pragma once
// The program's start: the toolkit, the printer service and the window,
// shown centred.
class QPoint;
class QScreen;
class QWidget;
class TForm1;

namespace ui {

// Runs the program until its window is closed and returns its exit code.
// `made`, where given, sees the window before it shows.
int RunProgram(int& argc, char** argv, void (*made)(TForm1&));

// Shows window centred, frame included, on its screen's available area.
void ShowCentred(QWidget& window);

// Where window, frame included, lies centred on screen's available area.
QPoint CentredPosition(QWidget& window, const QScreen& screen);

} // namespace ui
