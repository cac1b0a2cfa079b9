#pragma once
// The system's font configuration (fontconfig's) takes some milliseconds to
// read, and Qt reads it only when the window's first control asks for a
// font. The program's launcher asks for it on a thread of its own before
// anything else, so that it is read while the program's libraries load and
// Qt starts. Plain C and threads: the launcher loads neither Qt nor the C++
// library before it has started the read.

namespace platform {

// Starts the read. Without a thread to spare, Qt reads the configuration
// itself when it needs it, as it would anyway.
void StartFontConfigRead();

// Waits for the read, if one was started and not yet waited for. Called
// before the first control is made: a Qt that finds no configuration yet
// reads one of its own beside it, and the slower of the two is dropped.
void WaitForFontConfigRead();

} // namespace platform
