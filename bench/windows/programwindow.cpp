// The program's own start-up, as its main() does it, reporting the window's
// first paint.
#include "bench/windows/firstpaint.h"
#include "core/printer.h"
#include "platform/fontconfigreadahead.h"
#include "platform/qtprinter.h"
#include "ui/startup.h"
#include "ui/taghangers1.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Read while the toolkit starts, ready for the window's first control.
    platform::FontConfigReadAhead fontConfig;
    QApplication app(argc, argv);
    platform::SetPrinter(platform::MakeSystemPrinter());
    fontConfig.Wait();
    TForm1 window;
    bench::FirstPaint painted(window);
    ui::ShowCentred(window);
    return app.exec();
}
