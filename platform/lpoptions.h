#pragma once
// The destinations an lpoptions file names ("Dest queue/instance options",
// "Default queue"), read as the CUPS library reads them: names match
// regardless of case, an instance brings its queue along, and the last
// Default line read marks the default unless the environment names one.
#include <string>
#include <vector>

namespace platform::cups {

struct Destination {
    std::string name;
    std::string instance; // empty for the queue itself
    bool isDefault = false;
};

// Whether a is before b in the CUPS library's order of destinations.
bool Before(const Destination& a, const Destination& b);
// Whether they name the same destination.
bool Same(const std::string& name, const std::string& instance, const Destination& d);

class LpOptions {
  public:
    // Adds what `file` names (nothing when it is not there). With
    // `defaultFromEnvironment` its Default lines mark no default.
    void Read(const std::string& file, bool defaultFromEnvironment);

    // The destinations read, in order.
    const std::vector<Destination>& Destinations() const { return destinations_; }
    const Destination* Default() const;

  private:
    Destination& Add(const std::string& name, const std::string& instance);

    std::vector<Destination> destinations_;
};

} // namespace platform::cups
