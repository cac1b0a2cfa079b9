#include "platform/fontconfigreadahead.h"

namespace platform {

// The toolkit reads no fontconfig here: there is nothing to read ahead.
FontConfigReadAhead::FontConfigReadAhead() = default;

FontConfigReadAhead::~FontConfigReadAhead() = default;

void FontConfigReadAhead::Wait() {}

} // namespace platform
