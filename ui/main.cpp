// Brelloc Printing: starts into its one window and runs until it is closed.
#include "ui/startup.h"

int main(int argc, char** argv) {
    return ui::RunProgram(argc, argv, nullptr);
}
