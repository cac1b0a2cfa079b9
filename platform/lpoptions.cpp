/*
 * Turns the Dest and Default lines of lpoptions files into one sorted list of destinations without
 * duplicates. Read cleans each line, splits off queue and instance, and has Add find or insert the
 * entry. The list and its default mark carry over from one Read to the next, so files build on
 * each other and a later Default line overrides an earlier one. Options after the destination are
 * not kept.
 */
#include "platform/lpoptions.h"

#include <strings.h>

#include <algorithm>
#include <fstream>

namespace platform::cups {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A line as the CUPS library's configuration reader sees it: without its
// comment (a '#' not escaped) and the blanks around it.
std::string Content(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '#') {
            out += '#';
            ++i;
        } else if (line[i] == '#') {
            break;
        } else {
            out += line[i];
        }
    }
    const auto first = std::find_if_not(out.begin(), out.end(), IsSpace);
    const auto last = std::find_if_not(out.rbegin(), out.rend(), IsSpace).base();
    // For a blank line `first` is the end and `last` the beginning; the test keeps that reversed
    // range out of the string constructor.
    return first < last ? std::string(first, last) : std::string();
}

bool SameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

bool Before(const Destination& a, const Destination& b) {
    const int names = strcasecmp(a.name.c_str(), b.name.c_str());
    if (names != 0)
        return names < 0;
    // The queue itself comes before its instances; two entries without an instance count as equal,
    // as lower_bound's ordering requires.
    if (a.instance.empty() || b.instance.empty())
        return a.instance.empty() && !b.instance.empty();
    return strcasecmp(a.instance.c_str(), b.instance.c_str()) < 0;
}

bool Same(const std::string& name, const std::string& instance, const Destination& d) {
    return SameText(name, d.name) && instance.empty() == d.instance.empty() &&
           SameText(instance, d.instance);
}

// Inserting at the lower bound keeps the list sorted. The reference returned holds only until the
// next insertion, which may move the elements.
Destination& LpOptions::Add(const std::string& name, const std::string& instance) {
    for (Destination& d : destinations_)
        if (Same(name, instance, d))
            return d;
    const Destination added{name, instance, false};
    auto at = std::lower_bound(destinations_.begin(), destinations_.end(), added, Before);
    return *destinations_.insert(at, added);
}

void LpOptions::Read(const std::string& file, bool defaultFromEnvironment) {
    std::ifstream in(file);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = Content(raw);
        const auto gap = std::find_if(line.begin(), line.end(), IsSpace);
        const std::string directive(line.begin(), gap);
        const bool isDefault = SameText(directive, "default");
        if (!isDefault && !SameText(directive, "dest"))
            continue;
        const std::string rest(std::find_if_not(gap, line.end(), IsSpace), line.end());
        if (rest.empty())
            continue;
        // "lp/draft sides=one-sided" has its slash at 2 and its blank at 8, giving queue "lp" and
        // an instance of 8 - 2 - 1 = 5 characters, "draft".
        const std::size_t end = rest.find_first_of(" \t/");
        const std::string name = rest.substr(0, end);
        std::string instance;
        if (end != std::string::npos && rest[end] == '/') {
            const std::size_t after = rest.find_first_of(" \t", end + 1);
            instance = rest.substr(end + 1, after == std::string::npos ? after : after - end - 1);
        }
        // An instance's queue is a destination too.
        if (!instance.empty())
            Add(name, std::string());
        // Fetched after the queue is added, since that insertion could invalidate an earlier
        // reference.
        Destination& d = Add(name, instance);
        if (isDefault && !defaultFromEnvironment) {
            const Destination marked = d;
            // Runs over the whole list so that the previous default loses its mark.
            for (Destination& other : destinations_)
                other.isDefault = Same(marked.name, marked.instance, other);
        }
    }
}

const Destination* LpOptions::Default() const {
    for (const Destination& d : destinations_)
        if (d.isDefault)
            return &d;
    return nullptr;
}

} // namespace platform::cups
