// The program's own start-up, as its main() does it, reporting the window's
// first paint.
#include "bench/windows/firstpaint.h"
#include "core/printer.h"
#include "platform/qtprinter.h"
#include "ui/startup.h"
#include "ui/taghangers1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SetPrinter(platform::MakeSystemPrinter());
    TForm1 window;
    bench::FirstPaint painted(window);
    ui::ShowCentred(window);
    return app.exec();
}
