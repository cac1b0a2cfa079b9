// The program's library, loaded by its launcher.
#include "ui/programentry.h"
#include "ui/startup.h"

extern "C" BRELLOC_ENTRY_EXPORT int BrellocRun(int argc, char** argv, void (*fontsRead)()) {
    return ui::RunProgram(argc, argv, fontsRead, nullptr);
}
