// Brelloc Printing: starts into its one window and runs until it is closed.
// RunProgram's first step, before the toolkit is made, starts the read of
// the printer.
#include "ui/startup.h"

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv, nullptr);
}
