#pragma once
// Where the program's launcher and the program's library meet. Where Qt
// reads fontconfig, the program is a small launcher that starts reading the
// font configuration and only then loads the library that holds the rest of
// the program (Qt among its libraries), so that the two go on side by side;
// elsewhere the program is one file, and nothing here is used.

// The library's one entry: runs the program as RunProgram does, with the
// launcher's wait for its read of the font configuration.
#define BRELLOC_RUN_ENTRY "BrellocRun"
extern "C" {
typedef int BrellocRunEntry(int argc, char** argv, void (*fontsRead)());
}

#if defined(__GNUC__)
#define BRELLOC_ENTRY_EXPORT __attribute__((visibility("default")))
#else
#define BRELLOC_ENTRY_EXPORT
#endif
