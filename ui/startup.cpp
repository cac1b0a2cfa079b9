#include "ui/startup.h"

#include "core/printer.h"
#include "platform/qtprinter.h"
#include "ui/taghangers1.h"
#include "ui/toolkittranslations.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ui {

int RunProgram(int& argc, char** argv, void (*made)(TForm1&)) {
    QApplication app(argc, argv);
    LoadToolkitTranslations(app);
    platform::SetPrinter(platform::MakeSystemPrinter());
    // The window's creation runs FormCreate; a failure there is shown in the
    // error box and the window opens all the same.
    TForm1 window;
    if (made)
        made(window);
    ShowCentred(window);
    return app.exec();
}

QPoint CentredPosition(QWidget& window, const QScreen& screen) {
    // The whole window, frame included, is centred. Making the native window
    // first lets the platform tell its frame where it knows it before the
    // window maps (a window manager that draws the frame later counts as none).
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    const QRect area = screen.availableGeometry();
    // The position of a window is that of its frame.
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

void ShowCentred(QWidget& window) {
    window.move(CentredPosition(window, *window.screen()));
    window.show();
}

} // namespace ui
