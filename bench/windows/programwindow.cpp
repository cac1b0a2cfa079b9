// The program's own start-up, as its main() does it, reporting the window's
// first paint.
#include "bench/windows/firstpaint.h"
#include "ui/startup.h"
#include "ui/taghangers1.h"

int main(int argc, char** argv) {
    return ui::RunProgram(
        argc, argv, [](TForm1& window) { (new bench::FirstPaint(window))->setParent(&window); });
}
