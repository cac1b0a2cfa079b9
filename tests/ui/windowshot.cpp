// Saves a picture of the window, with a stand-in printer of 600 dots per inch
// and a printable area of 4800 x 6300 dots so that the counts show:
//     brelloc_windowshot docs/window.png
#include "tests/support/fakeprinter.h"
#include "ui/taghangers1.h"

#include <QApplication>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    testing_support::FakePrinterScope scope;
    scope.printer().metrics = {4800, 6300, 600};
    TForm1 window;
    window.show();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
