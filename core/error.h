#pragma once
// The one kind of failure the program raises. Every handler's failure reaches
// the error box as its message; nothing is caught on the way.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
