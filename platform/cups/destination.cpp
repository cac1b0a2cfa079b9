#include "platform/cups/destination.h"

#include <cstring>
#include <string>

namespace platform::cups {

namespace {

// Whether `value` is the printer's default `own`, which libcups writes as
// text, an enum or integer as its number.
bool IsDefault(ipp_attribute_t* own, const char* value) {
    if (!own)
        return false;
    const ipp_tag_t tag = ippGetValueTag(own);
    if ((tag == IPP_TAG_ENUM || tag == IPP_TAG_INTEGER) && ippGetCount(own) == 1)
        return std::to_string(ippGetInteger(own, 0)) == value;
    char text[IPP_MAX_LENGTH];
    ippAttributeString(own, text, sizeof text);
    return std::strcmp(text, value) == 0;
}

} // namespace

std::string NameOf(const cups_dest_t& dest) {
    std::string name = dest.name;
    if (dest.instance)
        name += std::string("/") + dest.instance;
    return name;
}

Destination::Destination(cups_dest_t* dest) : dest_(dest) {}

Destination::~Destination() {
    if (info_)
        cupsFreeDestInfo(info_);
    cupsFreeDests(1, dest_);
}

std::unique_ptr<Destination> Destination::Named(http_t* http, const std::string& name) {
    if (!http)
        return nullptr;
    const std::size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance =
        slash == std::string::npos ? std::string() : name.substr(slash + 1);
    cups_dest_t* dest =
        cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest)
        return nullptr;
    return std::make_unique<Destination>(dest);
}

std::string Destination::Name() const {
    return NameOf(*dest_);
}

JobOptions Destination::UserOptions(http_t* http) {
    if (userOptions_)
        return *userOptions_;
    cups_dinfo_t* info = Info(http);
    JobOptions options;
    for (int i = 0; i < dest_->num_options; ++i) {
        const cups_option_t& option = dest_->options[i];
        // A default of the printer's, as libcups names it (without
        // "-default"): the scheduler applies it to every job without being
        // asked. (The printer's description, there too, libcups itself
        // leaves out of a job's request.)
        if (IsDefault(info ? cupsFindDestDefault(http, dest_, info, option.name) : nullptr,
                      option.value))
            continue;
        options.emplace_back(option.name, option.value);
    }
    if (info) // else the defaults are not known yet, and asked for next time
        userOptions_ = options;
    return options;
}

cups_dinfo_t* Destination::Info(http_t* http) {
    if (!info_)
        info_ = cupsCopyDestInfo(http, dest_);
    return info_;
}

} // namespace platform::cups
