// Brelloc Printing: starts into its one window and runs until it is closed.
#include "core/printer.h"
#include "platform/fontconfigreadahead.h"
#include "platform/qtprinter.h"
#include "ui/startup.h"
#include "ui/taghangers1.h"
#include "ui/toolkittranslations.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Read while the toolkit starts, ready for the window's first control.
    platform::FontConfigReadAhead fontConfig;
    QApplication app(argc, argv);
    ui::LoadToolkitTranslations(app);
    platform::SetPrinter(platform::MakeSystemPrinter());
    fontConfig.Wait();
    // The window's creation runs FormCreate; a failure there is shown in the
    // error box and the window opens all the same.
    TForm1 window;
    ui::ShowCentred(window);
    return app.exec();
}
