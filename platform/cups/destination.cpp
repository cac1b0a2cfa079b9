#include "platform/cups/destination.h"

namespace platform::cups {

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

JobOptions Destination::Options() const {
    JobOptions options;
    for (int i = 0; i < dest_->num_options; ++i)
        options.emplace_back(dest_->options[i].name, dest_->options[i].value);
    return options;
}

cups_dinfo_t* Destination::Info(http_t* http) {
    if (!info_)
        info_ = cupsCopyDestInfo(http, dest_);
    return info_;
}

} // namespace platform::cups
