#include "platform/ppdpaper.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// No driver's paper comes near a billion points (some 220 miles).
constexpr std::int64_t kLargestFigure = 1000000000 * kMicropointsPerPoint;

// A number as a PPD writes it ("17.28", "-0.5", "612"), in millionths of a
// point: exactly the decimal, rounded only past its sixth place. Nothing
// when the text is no such number, or too large for any paper.
std::optional<std::int64_t> MicroOf(const std::string& text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::int64_t micro = 0;
    std::int64_t place = kMicropointsPerPoint;
    bool digits = false;
    bool fraction = false;
    bool roundUp = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits = true;
        const int digit = c - '0';
        if (!fraction) {
            micro = micro * 10 + digit * kMicropointsPerPoint;
            if (micro >= kLargestFigure)
                return std::nullopt;
        } else if (place > 1) {
            place /= 10;
            micro += digit * place;
        } else if (place == 1) {
            roundUp = digit >= 5;
            place = 0; // later places do not count
        }
    }
    if (!digits)
        return std::nullopt;
    micro += roundUp ? 1 : 0;
    return negative ? -micro : micro;
}

// The figures of a PPD value such as "17.28 18 594.72 774", in points, when
// there are exactly `count` of them.
std::optional<std::vector<double>> FiguresOf(const std::string& value, std::size_t count) {
    std::vector<double> figures;
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t start = value.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(value.find_first_of(" \t", start), value.size());
        const std::optional<std::int64_t> micro = MicroOf(value.substr(start, end - start));
        if (!micro)
            return std::nullopt;
        figures.push_back(static_cast<double>(*micro) / kMicropointsPerPoint);
        at = end;
    }
    if (figures.size() != count)
        return std::nullopt;
    return figures;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The value of the PPD's main keyword `*keyword option/Text: "value"` (or
// `*keyword: value` when `option` is empty), as the driver wrote it, its
// quotes taken off. Options are matched regardless of case, as libcups
// matches paper names.
std::optional<std::string> ValueOf(const std::string& ppd, const std::string& keyword,
                                   const std::string& option) {
    const std::string head = "*" + keyword;
    for (std::size_t line = 0; line < ppd.size();) {
        const std::size_t next = std::min(ppd.find('\n', line), ppd.size());
        std::string text = ppd.substr(line, next - line);
        line = next + 1;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.compare(0, head.size(), head) != 0)
            continue;
        std::size_t at = head.size();
        const std::size_t colon = text.find(':', at);
        if (colon == std::string::npos)
            continue;
        if (option.empty()) {
            if (text.find_first_not_of(" \t", at) != colon)
                continue;
        } else {
            if (at >= text.size() || (text[at] != ' ' && text[at] != '\t'))
                continue;
            at = text.find_first_not_of(" \t", at);
            const std::size_t end = std::min(text.find_first_of("/:", at), colon);
            if (!SameName(text.substr(at, end - at), option))
                continue;
        }
        std::string value = text.substr(colon + 1);
        const std::size_t start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        if (!value.empty() && value.front() == '"') {
            const std::size_t close = value.find('"', 1);
            value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        }
        return value;
    }
    return std::nullopt;
}

// A paper named as libcups names a custom size ("Custom.612x792",
// "Custom.100x200mm"), its sheet from the name and its area from the
// driver's hardware margins.
PaperBox CustomPaper(const std::string& ppd, const std::string& name) {
    static const std::pair<const char*, double> kUnits[] = {
        {"in", 72.0}, {"ft", 864.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"m", 72.0 / 0.0254},
        {"pt", 1.0},  {"", 1.0}};
    const std::string size = name.substr(std::strlen("Custom."));
    const std::size_t cross = size.find('x');
    if (cross == std::string::npos)
        return PaperBox{};
    std::size_t unitAt = size.find_first_not_of("0123456789.", cross + 1);
    unitAt = unitAt == std::string::npos ? size.size() : unitAt;
    const std::string unit = size.substr(unitAt);
    const auto* found = std::find_if(std::begin(kUnits), std::end(kUnits),
                                     [&](const auto& u) { return unit == u.first; });
    const auto width = MicroOf(size.substr(0, cross));
    const auto length = MicroOf(size.substr(cross + 1, unitAt - cross - 1));
    const auto margins = FiguresOf(ValueOf(ppd, "HWMargins", "").value_or("0 0 0 0"), 4);
    if (found == std::end(kUnits) || !width || !length || !margins)
        return PaperBox{};
    const double w = static_cast<double>(*width) / kMicropointsPerPoint * found->second;
    const double l = static_cast<double>(*length) / kMicropointsPerPoint * found->second;
    const std::vector<double>& m = *margins;
    return PaperBox{w, l, m[0], m[1], w - m[2], l - m[3]};
}

} // namespace

PaperBox PaperInPpd(const std::string& ppd, const std::string& name) {
    if (name.compare(0, std::strlen("Custom."), "Custom.") == 0)
        return CustomPaper(ppd, name);
    const auto sheet = FiguresOf(ValueOf(ppd, "PaperDimension", name).value_or(""), 2);
    const auto area = FiguresOf(ValueOf(ppd, "ImageableArea", name).value_or(""), 4);
    if (!sheet || !area)
        return PaperBox{};
    const std::vector<double>& s = *sheet;
    const std::vector<double>& a = *area;
    return PaperBox{s[0], s[1], a[0], a[1], a[2], a[3]};
}

} // namespace platform
