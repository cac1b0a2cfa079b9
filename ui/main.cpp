// Brelloc Printing: starts into its one window and runs until it is closed.
#include "ui/taghangers1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 window;
    window.show();
    return app.exec();
}
