#pragma once
// The system's font configuration (fontconfig's, on Linux) takes some
// milliseconds to read, and the toolkit reads it only when the window's
// first control asks for a font. Asked for on a thread of its own at the
// program's first line, it is read while the toolkit itself starts. Where
// the toolkit finds its fonts without fontconfig (Windows) nothing is read.
#include <thread>

namespace platform {

class FontConfigReadAhead {
  public:
    // Starts the read. Without a thread to spare, the toolkit reads the
    // configuration itself when it needs it, as it would anyway.
    FontConfigReadAhead();
    // Waits for the read, unless Wait did.
    ~FontConfigReadAhead();
    FontConfigReadAhead(const FontConfigReadAhead&) = delete;
    FontConfigReadAhead& operator=(const FontConfigReadAhead&) = delete;

    // Waits for the read to end. Called before the first control is made:
    // a toolkit that finds no configuration yet reads one of its own beside
    // it, and the slower of the two is dropped.
    void Wait();

  private:
    std::thread read_;
};

} // namespace platform
