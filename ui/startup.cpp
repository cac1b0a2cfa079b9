#include "ui/startup.h"

#include <QScreen>
#include <QWidget>

namespace ui {

void ShowCentred(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    window.move(area.x() + (area.width() - window.width()) / 2,
                area.y() + (area.height() - window.height()) / 2);
    window.show();
}

} // namespace ui
