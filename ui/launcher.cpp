// Brelloc Printing's launcher: starts reading the font configuration, then
// loads the program's library and runs it. Plain C: the C++ library and Qt
// come with the program's library, and loading them takes about as long as
// the read, which goes on beside it.
#include "platform/fontconfigread.h"
#include "ui/programentry.h"

#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char** argv) {
    platform::StartFontConfigRead();
    // Found in the launcher's own library path: the build's folder, or the
    // program's folder under the system's libraries once installed.
    void* library = dlopen(BRELLOC_PROGRAM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    BrellocRunEntry* run =
        library ? reinterpret_cast<BrellocRunEntry*>(dlsym(library, BRELLOC_RUN_ENTRY)) : nullptr;
    if (!run) {
        fprintf(stderr, "brelloc: the program's library does not load: %s\n", dlerror());
        platform::WaitForFontConfigRead();
        return 1;
    }
    const int status = run(argc, argv, platform::WaitForFontConfigRead);
    platform::WaitForFontConfigRead();
    return status;
}
