#include "platform/fontconfigreadahead.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

FontConfigReadAhead::FontConfigReadAhead() {
    try {
        // What FcInit reads becomes the process's configuration, which the
        // toolkit's own FcInit then finds. A configuration that does not
        // read is left for the toolkit to meet, with its own messages.
        read_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigReadAhead::~FontConfigReadAhead() {
    Wait();
}

void FontConfigReadAhead::Wait() {
    if (read_.joinable())
        read_.join();
}

} // namespace platform
