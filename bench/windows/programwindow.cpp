// The program's own start-up, as its main() does it, driven by the
// benchmark: the densest sheet is chosen once the window has painted, and
// Print is the window's own.
#include "bench/windows/sheetchoice.h"
#include "bench/windows/windowdriver.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv, [](TForm1& window) {
        new bench::WindowDriver(window, *window.PrintButton, [&window] {
            bench::ChooseSheet(window, bench::kDensestWidthSteps, bench::kDensestKind);
        });
    });
}
