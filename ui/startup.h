#pragma once
// Showing the window when the program starts.
class QWidget;

namespace ui {

// Shows window centred, frame included, on its screen's available area.
void ShowCentred(QWidget& window);

} // namespace ui
