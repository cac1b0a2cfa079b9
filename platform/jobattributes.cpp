/*
 * Types job options, given as name and value strings, and appends them to a request as IPP
 * attributes. AddJobAttributes first reduces the options to one per name, then goes over them once
 * for the operation group and once for the job group, asking the table through Find where each
 * belongs. AddEncoded picks the tag and turns the text into values, with Values splitting lists. A
 * collection goes through AddCollection, which parses its text with ParseOptions and calls
 * AddEncoded again for the members, so collections can nest. A number that cannot be read is not
 * reported but becomes 0.
 */
#include "platform/jobattributes.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace platform::cups {

namespace {

// A collection travels as a run of values: this tag opens it, kMemberName announces each member by
// name, the member's values follow, and kEndCollection closes it.
constexpr std::uint8_t kCollection = 0x34;
constexpr std::uint8_t kEndCollection = 0x37;
constexpr std::uint8_t kMemberName = 0x4A;
constexpr int kPerInch = 3;
constexpr int kPerCentimetre = 4;

// Where a known option goes in a job request.
enum class Place {
    Job,              // job attribute of Print-Job and Validate-Job
    JobOfPrint,       // job attribute of Print-Job only (it describes the document)
    Operation,        // operation attribute of Print-Job and Validate-Job
    OperationOfPrint, // operation attribute of Print-Job only
    Never,            // an attribute of the printer or the scheduler, never sent
};

// One row of the table. Rows with type 0 are all Place::Never and are dropped before AddEncoded
// could use the type; a row that may be sent needs a real tag.
struct Known {
    const char* name;
    bool several; // a list of values, comma-separated
    std::uint8_t type;
    Place place;
};

// The CUPS library's table of the options IPP knows, as far as a job
// request carries them, sorted by name; a name ending in "-default" or
// "-supported" that is not here is never sent either.
const Known kKnown[] = {
    {"auth-info", true, tag::kText, Place::Job},
    {"auth-info-required", true, tag::kKeyword, Place::Never},
    {"blackplot", false, tag::kBoolean, Place::Job},
    {"brightness", false, tag::kInteger, Place::Job},
    {"columns", false, tag::kInteger, Place::Job},
    {"compression", false, tag::kKeyword, Place::OperationOfPrint},
    {"copies", false, tag::kInteger, Place::Job},
    {"date-time-at-completed", false, 0, Place::Never},
    {"date-time-at-creation", false, 0, Place::Never},
    {"date-time-at-processing", false, 0, Place::Never},
    {"device-uri", false, 0, Place::Never},
    {"document-copies", true, tag::kRange, Place::JobOfPrint},
    {"document-numbers", true, tag::kRange, Place::Job},
    {"exclude-schemes", true, 0, Place::Never},
    {"finishings", true, tag::kEnum, Place::Job},
    {"finishings-col", true, kCollection, Place::Job},
    {"fit-to-page", false, tag::kBoolean, Place::Job},
    {"fitplot", false, tag::kBoolean, Place::Job},
    {"gamma", false, tag::kInteger, Place::Job},
    {"hue", false, tag::kInteger, Place::Job},
    {"include-schemes", true, 0, Place::Never},
    {"ipp-attribute-fidelity", false, 0, Place::Never},
    {"job-account-id", false, tag::kName, Place::Job},
    {"job-accounting-user-id", false, tag::kName, Place::Job},
    {"job-authorization-uri", false, 0, Place::Never},
    {"job-cancel-after", false, tag::kInteger, Place::Job},
    {"job-hold-until", false, tag::kKeyword, Place::Job},
    {"job-id", false, 0, Place::Never},
    {"job-impressions", false, 0, Place::Never},
    {"job-impressions-completed", false, 0, Place::Never},
    {"job-k-limit", false, 0, Place::Never},
    {"job-k-octets", false, 0, Place::Never},
    {"job-k-octets-completed", false, 0, Place::Never},
    {"job-media-sheets", false, 0, Place::Never},
    {"job-media-sheets-completed", false, 0, Place::Never},
    {"job-name", false, tag::kName, Place::Job},
    {"job-page-limit", false, 0, Place::Never},
    {"job-pages", false, 0, Place::Never},
    {"job-pages-completed", false, 0, Place::Never},
    {"job-password", false, tag::kOctetString, Place::Operation},
    {"job-password-encryption", false, tag::kKeyword, Place::Operation},
    {"job-priority", false, tag::kInteger, Place::Job},
    {"job-quota-period", false, 0, Place::Never},
    {"job-sheets", true, tag::kName, Place::Job},
    {"job-sheets-col", false, kCollection, Place::Job},
    {"job-state", false, 0, Place::Never},
    {"job-state-message", false, 0, Place::Never},
    {"job-state-reasons", false, 0, Place::Never},
    {"job-uuid", false, tag::kUri, Place::Job},
    {"landscape", false, tag::kBoolean, Place::Job},
    {"marker-change-time", true, 0, Place::Never},
    {"marker-colors", true, 0, Place::Never},
    {"marker-high-levels", true, 0, Place::Never},
    {"marker-levels", true, 0, Place::Never},
    {"marker-low-levels", true, 0, Place::Never},
    {"marker-message", false, 0, Place::Never},
    {"marker-names", true, 0, Place::Never},
    {"marker-types", true, 0, Place::Never},
    {"media", true, tag::kKeyword, Place::Job},
    {"media-bottom-margin", false, tag::kInteger, Place::Job},
    {"media-col", false, kCollection, Place::Job},
    {"media-color", false, tag::kKeyword, Place::Job},
    {"media-key", false, tag::kKeyword, Place::Job},
    {"media-left-margin", false, tag::kInteger, Place::Job},
    {"media-right-margin", false, tag::kInteger, Place::Job},
    {"media-size", false, kCollection, Place::Job},
    {"media-size-name", false, tag::kKeyword, Place::Job},
    {"media-source", false, tag::kKeyword, Place::Job},
    {"media-top-margin", false, tag::kInteger, Place::Job},
    {"media-type", false, tag::kKeyword, Place::Job},
    {"mirror", false, tag::kBoolean, Place::Job},
    {"multiple-document-handling", false, tag::kKeyword, Place::Job},
    {"natural-scaling", false, tag::kInteger, Place::Job},
    {"notify-charset", false, 0, Place::Never},
    {"notify-events", true, 0, Place::Never},
    {"notify-lease-duration", false, 0, Place::Never},
    {"notify-natural-language", false, 0, Place::Never},
    {"notify-pull-method", false, 0, Place::Never},
    {"notify-recipient-uri", false, 0, Place::Never},
    {"notify-time-interval", false, 0, Place::Never},
    {"notify-user-data", false, 0, Place::Never},
    {"number-up", false, tag::kInteger, Place::Job},
    {"number-up-layout", false, tag::kKeyword, Place::Job},
    {"orientation-requested", false, tag::kEnum, Place::Job},
    {"output-bin", false, tag::kKeyword, Place::Job},
    {"overrides", true, kCollection, Place::Job},
    {"page-bottom", false, tag::kInteger, Place::Job},
    {"page-delivery", false, tag::kKeyword, Place::Job},
    {"page-left", false, tag::kInteger, Place::Job},
    {"page-ranges", true, tag::kRange, Place::Job},
    {"page-right", false, tag::kInteger, Place::Job},
    {"page-top", false, tag::kInteger, Place::Job},
    {"pages", true, tag::kRange, Place::Job},
    {"penwidth", false, tag::kInteger, Place::Job},
    {"port-monitor", false, 0, Place::Never},
    {"ppd-device-id", false, 0, Place::Never},
    {"ppd-make", false, 0, Place::Never},
    {"ppd-make-and-model", false, 0, Place::Never},
    {"ppd-model-number", false, 0, Place::Never},
    {"ppd-name", false, 0, Place::Never},
    {"ppd-natural-language", false, 0, Place::Never},
    {"ppd-product", false, 0, Place::Never},
    {"ppd-psversion", false, 0, Place::Never},
    {"ppd-type", false, 0, Place::Never},
    {"ppi", false, tag::kInteger, Place::Job},
    {"prettyprint", false, tag::kBoolean, Place::Job},
    {"print-color-mode", false, tag::kKeyword, Place::Job},
    {"print-content-optimize", false, tag::kKeyword, Place::Job},
    {"print-quality", false, tag::kEnum, Place::Job},
    {"print-rendering-intent", false, tag::kKeyword, Place::Job},
    {"print-scaling", false, tag::kKeyword, Place::Job},
    {"printer-alert", true, 0, Place::Never},
    {"printer-alert-description", true, 0, Place::Never},
    {"printer-commands", true, 0, Place::Never},
    {"printer-error-policy", false, 0, Place::Never},
    {"printer-finisher", true, 0, Place::Never},
    {"printer-finisher-description", true, 0, Place::Never},
    {"printer-finisher-supplies", true, 0, Place::Never},
    {"printer-finisher-supplies-description", true, 0, Place::Never},
    {"printer-geo-location", false, 0, Place::Never},
    {"printer-info", false, 0, Place::Never},
    {"printer-input-tray", true, 0, Place::Never},
    {"printer-is-accepting-jobs", false, 0, Place::Never},
    {"printer-is-shared", false, 0, Place::Never},
    {"printer-is-temporary", false, 0, Place::Never},
    {"printer-location", false, 0, Place::Never},
    {"printer-make-and-model", false, 0, Place::Never},
    {"printer-more-info", false, 0, Place::Never},
    {"printer-op-policy", false, 0, Place::Never},
    {"printer-output-tray", true, 0, Place::Never},
    {"printer-resolution", false, tag::kResolution, Place::Job},
    {"printer-state", false, 0, Place::Never},
    {"printer-state-change-time", false, 0, Place::Never},
    {"printer-state-reasons", true, 0, Place::Never},
    {"printer-supply", true, 0, Place::Never},
    {"printer-supply-description", true, 0, Place::Never},
    {"printer-type", false, 0, Place::Never},
    {"printer-uri", false, 0, Place::Never},
    {"printer-uri-supported", true, 0, Place::Never},
    {"queued-job-count", false, 0, Place::Never},
    {"raw", false, 0, Place::Never},
    {"requested-attributes", true, 0, Place::Never},
    {"requesting-user-name-allowed", true, 0, Place::Never},
    {"requesting-user-name-denied", true, 0, Place::Never},
    {"resolution", false, tag::kResolution, Place::Job},
    {"saturation", false, tag::kInteger, Place::Job},
    {"scaling", false, tag::kInteger, Place::Job},
    {"sides", false, tag::kKeyword, Place::Job},
    {"time-at-completed", false, 0, Place::Never},
    {"time-at-creation", false, 0, Place::Never},
    {"time-at-processing", false, 0, Place::Never},
    {"wrap", false, tag::kBoolean, Place::Job},
    {"x-dimension", false, tag::kInteger, Place::Job},
    {"y-dimension", false, tag::kInteger, Place::Job},
};

// Binary search, so the table has to stay in strcmp order: a row out of place may not be found,
// and its option would be treated as an unknown one. Case counts here, unlike in Normalized: a
// driver's "Resolution" is not the table's "resolution".
const Known* Find(const std::string& name) {
    const auto at = std::lower_bound(std::begin(kKnown), std::end(kKnown), name,
                                     [](const Known& known, const std::string& n) {
                                         return std::strcmp(known.name, n.c_str()) < 0;
                                     });
    return at != std::end(kKnown) && name == at->name ? at : nullptr;
}

bool EndsWith(const std::string& text, const char* end) {
    const std::size_t size = std::strlen(end);
    return text.size() >= size && text.compare(text.size() - size, size, end) == 0;
}

bool SameText(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// The values of a list option, split as the CUPS library splits them: the
// commas outside quotes count the values, and each value ends at the next
// comma; a backslash keeps the character after it from counting.
std::vector<std::string> Values(const std::string& value, bool several) {
    // Without `several` the count stays 1 and the value is returned whole, commas included. An
    // empty value also counts as one, so the result is never empty.
    std::size_t count = 1;
    if (several) {
        char quote = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (c == quote)
                quote = 0;
            else if (!quote && (c == '\'' || c == '"'))
                quote = value[i++]; // the character after the quote is passed over
            else if (c == ',' && !quote)
                ++count;
            else if (c == '\\' && i + 1 < value.size())
                ++i;
        }
    }
    if (count == 1)
        return {value};
    std::vector<std::string> values;
    std::size_t at = 0;
    while (values.size() < count) {
        std::size_t end = at;
        // A backslash and the character after it are stepped over together, but both stay in the
        // value: a\,b,c gives a\,b and c.
        while (end < value.size() && value[end] != ',')
            end += value[end] == '\\' && end + 1 < value.size() ? 2 : 1;
        values.push_back(value.substr(at, end - at));
        // Held to the size, since substr throws for a start beyond it. With a trailing comma, as
        // in "a,", at lands on the size and the second value is empty.
        at = std::min(end + 1, value.size());
    }
    return values;
}

// Reads the leading decimal number and ignores the rest: "2x" is 2, and text without a number is
// 0.
int Integer(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// One value to a name, whatever its case, the last one given; in the
// order of their names, as the CUPS library keeps options.
Options Normalized(const Options& given) {
    Options options;
    for (const auto& option : given) {
        // Names are compared without case, and a repeat replaces the value only: Copies=1 followed
        // by copies=3 leaves Copies=3, in the first spelling. Find then sees that spelling.
        const auto same = std::find_if(options.begin(), options.end(), [&](const auto& o) {
            return strcasecmp(o.first.c_str(), option.first.c_str()) == 0;
        });
        if (same != options.end())
            same->second = option.second;
        else
            options.push_back(option);
    }
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) {
        return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
    });
    return options;
}

// Declared ahead because AddEncoded and AddCollection call each other, once for each level of a
// nested collection.
void AddEncoded(IppMessage& message, std::uint8_t group, const std::string& name,
                const std::string& value, const Known* known);

// Options written as in an lpoptions line: name=value, blank-separated,
// values quoted or in braces; a bare name is true, "noname" false.
Options ParseOptions(std::string text) {
    Options options;
    // One outer pair of braces goes, so that a collection's text can be parsed as a plain list; {}
    // leaves no options.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    std::size_t at = 0;
    const auto blank = [&](std::size_t i) {
        return i < text.size() && std::isspace(static_cast<unsigned char>(text[i]));
    };
    while (at < text.size()) {
        while (blank(at))
            ++at;
        if (at >= text.size())
            break;
        std::string name;
        while (at < text.size() && !blank(at) && text[at] != '=')
            name += text[at++];
        if (at >= text.size() || text[at] != '=') {
            // "noduplex" gives duplex the value false, and NO works like no; the length test
            // leaves a lone "no" as an option that is true.
            if (name.size() > 2 && strncasecmp(name.c_str(), "no", 2) == 0)
                options.emplace_back(name.substr(2), "false");
            else if (!name.empty())
                options.emplace_back(name, "true");
            continue;
        }
        ++at;
        std::string value;
        int depth = 0;
        char quote = 0;
        // A blank ends the value only outside quotes and braces, so an unclosed quote or brace
        // takes in the rest of the text. A blank straight after the = gives an empty value.
        while (at < text.size() && (quote || depth > 0 || !blank(at))) {
            const char c = text[at++];
            // The escaped character is taken as it is and the backslash dropped, so an escaped
            // quote or brace changes neither quote nor depth. A backslash at the very end of the
            // text is kept.
            if (c == '\\' && at < text.size()) {
                value += text[at++];
            } else if (quote) {
                if (c == quote)
                    quote = 0;
                else
                    value += c;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else {
                // Braces are counted but kept, as AddEncoded knows an unlisted collection by its
                // leading {. In media-size={x-dimension=21000 y-dimension=29700} depth is 1 at the
                // blank, so both dimensions stay in one value, and 0 after the last brace.
                depth += c == '{' ? 1 : c == '}' ? -1 : 0;
                value += c;
            }
        }
        if (!name.empty())
            options.emplace_back(name, value);
    }
    return options;
}

// The bytes of a collection value: its members, each named and valued.
void AddCollection(IppAttribute& attribute, const std::string& text) {
    // Only a holder for the typed members; it is never encoded, so the group given to them below
    // has no effect.
    IppMessage members;
    for (const auto& [name, value] : Normalized(ParseOptions(text))) {
        const Known* known = Find(name);
        // Operation attributes and those never sent cannot be members. The request's operation is
        // not known here, so JobOfPrint members are let through whichever it is.
        if (known && known->place != Place::Job && known->place != Place::JobOfPrint)
            continue;
        if (!known && name.size() >= 10 &&
            (EndsWith(name, "-default") || EndsWith(name, "-supported")))
            continue;
        AddEncoded(members, tag::kJob, name, value, known);
    }
    // All parts go into the one attribute's list, each with its own tag. {x-dimension=21000} gives
    // four values: the opening, the member name x-dimension, the integer 21000 and the end.
    attribute.values.push_back(IppValue{0, 0, 0, {}, kCollection});
    for (const IppAttribute& member : members.attributes) {
        attribute.values.push_back(IppValue{0, 0, 0, member.name, kMemberName});
        for (IppValue value : member.values) {
            // Type 0 means the tag of the attribute holding the value, which from here on would be
            // that of the outer attribute. Values of a nested collection have theirs already.
            if (value.type == 0)
                value.type = member.type;
            attribute.values.push_back(value);
        }
    }
    attribute.values.push_back(IppValue{0, 0, 0, {}, kEndCollection});
}

// Types one option and appends it; whether it may be sent is the caller's decision. A listed
// option has its tag from the table, while an unlisted one is judged by its text: true or false
// makes a boolean, a leading { a collection, and anything else, such as 600dpi, a name.
void AddEncoded(IppMessage& message, std::uint8_t group, const std::string& name,
                const std::string& value, const Known* known) {
    std::uint8_t type = tag::kName;
    if (known)
        type = known->type;
    else if (SameText(value, "true") || SameText(value, "false"))
        type = tag::kBoolean;
    else if (!value.empty() && value[0] == '{')
        type = kCollection;
    IppAttribute attribute{group, type, name, {}, 0};
    // Unlisted options are never split, so their commas stay in the text.
    for (const std::string& one : Values(value, known && known->several)) {
        IppValue encoded;
        switch (type) {
        case tag::kEnum:
        case tag::kInteger:
            encoded.number = Integer(one);
            break;
        case tag::kBoolean:
            // "on" and "yes" count only for listed booleans, as an unlisted option with such a
            // value was typed as a name above. Any other text is 0.
            encoded.number = SameText(one, "true") || SameText(one, "on") || SameText(one, "yes");
            break;
        case tag::kRange: {
            char* end = nullptr;
            const char* text = one.c_str();
            // 3-7 is 3 to 7, 5 is 5 to 5, 4- is 4 to the largest int and -6 is 1 to 6. The leading
            // dash is tested for because strtol would take it as a sign; end is then set on the
            // dash by hand, so that the upper bound is read as usual.
            encoded.number = *text == '-' ? 1 : static_cast<int>(std::strtol(text, &end, 10));
            if (*text == '-')
                end = const_cast<char*>(text);
            if (*end == '-')
                encoded.upper = end[1] ? std::atoi(end + 1) : 2147483647;
            else
                encoded.upper = encoded.number;
            break;
        }
        case tag::kResolution: {
            char* end = nullptr;
            // 600x1200dpi gives 600 and 1200 per inch, 600dpi gives 600 twice. The second strtol
            // moves end past its number, so the unit is compared from there; a missing or unknown
            // unit counts as per inch.
            encoded.number = static_cast<int>(std::strtol(one.c_str(), &end, 10));
            encoded.upper =
                *end == 'x' ? static_cast<int>(std::strtol(end + 1, &end, 10)) : encoded.number;
            encoded.units = strcasecmp(end, "dpc") == 0 || strcasecmp(end, "dpcm") == 0
                                ? kPerCentimetre
                                : kPerInch;
            break;
        }
        case kCollection:
            // The continue belongs to the for loop, not the switch: AddCollection has already
            // added its values, and the push_back below would add an empty one after them.
            AddCollection(attribute, one);
            continue;
        default:
            encoded.text = one;
            break;
        }
        attribute.values.push_back(encoded);
    }
    message.attributes.push_back(std::move(attribute));
}

} // namespace

// Expects request.code to be set and the request to end in its operation group. Encode writes a
// group tag at each change, so an operation attribute after a job attribute would open a second
// operation group; hence the two passes, operation first.
void AddJobAttributes(IppMessage& request, const Options& given) {
    const Options options = Normalized(given);
    // False for Validate-Job, which then goes without options such as compression and
    // document-copies.
    const bool print = request.code == op::kPrintJob;
    for (std::uint8_t group : {tag::kOperation, tag::kJob}) {
        for (const auto& [name, value] : options) {
            // document-format is not in the table and would otherwise go out as a job attribute;
            // raw is listed, but Find would miss it in capitals.
            if (name.empty() || SameText(name, "raw") || SameText(name, "document-format"))
                continue;
            const Known* known = Find(name);
            bool sent = false;
            if (known) {
                const Place place = known->place;
                // For copies (Job) this holds in the second pass only, for job-password
                // (Operation) in the first only. No place matches in both, so nothing is sent
                // twice.
                sent =
                    group == tag::kJob
                        ? place == Place::Job || (place == Place::JobOfPrint && print)
                        : place == Place::Operation || (place == Place::OperationOfPrint && print);
            } else {
                const bool printerOnly = name.size() >= 10 && (EndsWith(name, "-default") ||
                                                               EndsWith(name, "-supported"));
                // Unlisted options belong to the job, except a printer's own, such as
                // sides-default or media-supported.
                sent = group == tag::kJob && !printerOnly;
            }
            if (sent)
                AddEncoded(request, group, name, value, known);
        }
    }
}

} // namespace platform::cups
