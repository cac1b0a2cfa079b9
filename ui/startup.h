#pragma once
// Showing the window when the program starts.
class QPoint;
class QScreen;
class QWidget;

namespace ui {

// Shows window centred, frame included, on its screen's available area.
void ShowCentred(QWidget& window);

// Where window, frame included, lies centred on screen's available area.
QPoint CentredPosition(QWidget& window, const QScreen& screen);

} // namespace ui
