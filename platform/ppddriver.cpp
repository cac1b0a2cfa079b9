/*
 * Reads a driver's PPD text the way libcups would and answers which paper is the default, which
 * way landscape turns and what the driver says of one paper. Parse hands the lines that carry a
 * value to Take one after another, and Take builds up a DriverText while the open option, the
 * group flag and the defaults seen so far carry over between lines. A line libcups would not
 * accept goes to Refuse with libcups's own wording. ReadDriverFacts then asks the finished
 * DriverText for the marked choice and the size record and passes the collected paper lines to
 * PaperInPpd.
 */
#include "platform/ppddriver.h"

#include "platform/ppdlines.h"
#include "platform/ppdpaper.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace {

using ppd::IsSpace;
using ppd::kNameLength;
using ppd::Refuse;
using ppd::SkipSpaces;
using ppd::StartsWith;

// A number longer than this is no number to libcups.
constexpr std::size_t kNumberLength = 1023;

// libcups's reasons, as ppdErrorString words them.
constexpr const char* kMissingHeader = "Missing PPD-Adobe-4.x header";
constexpr const char* kBadOpenGroup = "OpenGroup without a CloseGroup first";
constexpr const char* kBadOpenUi = "Bad OpenUI/JCLOpenUI";
constexpr const char* kBadOrderDependency = "Bad OrderDependency";
constexpr const char* kBadUiConstraints = "Bad UIConstraints";
constexpr const char* kBadCustomParam = "Bad custom parameter";
constexpr const char* kBadValue = "Bad value string";

// Compares with the ASCII digits directly, so the locale plays no part and a negative char is
// harmless, unlike with std::isdigit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes must be compared first, because std::equal reads as many characters of b as a has.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Cut(std::string_view name) {
    return name.substr(0, kNameLength);
}

// libcups renames a driver's own choice or paper named "Custom…" so that
// it cannot be taken for a custom size.
std::string Renamed(std::string_view name) {
    // Only the bare word or the word with a dot is renamed: "Custom.Tray" becomes "_Custom.Tray",
    // while "CustomA4" stays. The underscore goes on before the cut, so a name already at the
    // limit loses its last character.
    if (SameNoCase(name, "custom") || StartsNoCase(name, "custom."))
        return std::string(Cut("_" + std::string(name)));
    return std::string(name);
}

// Where a number as libcups scans one ("-1.5e3") ends; npos when it runs
// too long to be one.
std::size_t NumberEnd(std::string_view s, std::size_t at) {
    // Leading spaces are skipped before start is taken, so they don't count towards the length
    // limit.
    at = SkipSpaces(s, at);
    const std::size_t start = at;
    const auto digits = [&] {
        while (at < s.size() && IsDigit(s[at]))
            ++at;
    };
    if (at < s.size() && (s[at] == '-' || s[at] == '+'))
        ++at;
    // Each part of the number may be missing. For "x20" the result is the position of the "x"
    // itself, so a caller that needs a digit must check for one.
    digits();
    if (at < s.size() && s[at] == '.') {
        ++at;
        digits();
    }
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
        ++at;
        if (at < s.size() && (s[at] == '-' || s[at] == '+'))
            ++at;
        digits();
    }
    return at - start > kNumberLength ? std::string_view::npos : at;
}

// How many words of at most `width` characters sscanf's "%Ns%Ns…" takes
// from `s`, up to `most`.
int WordsIn(std::string_view s, int most, std::size_t width, std::size_t at = 0) {
    int words = 0;
    for (; words < most; ++words) {
        at = SkipSpaces(s, at);
        if (at == s.size())
            break;
        // A word longer than the width is split and its rest counts as the next word, as with
        // sscanf: at width 4, "abcdefg" gives two words.
        for (std::size_t n = 0; n < width && at < s.size() && !IsSpace(s[at]); ++n)
            ++at;
    }
    return words;
}

// Whether a *ParamCustom… value is as libcups's sscanf("%d%32s%64s%64s")
// and its type checks take it: "1 points 36 1080".
bool IsCustomParam(std::string_view s) {
    std::size_t at = SkipSpaces(s, 0);
    if (at < s.size() && (s[at] == '-' || s[at] == '+'))
        ++at;
    if (at == s.size() || !IsDigit(s[at]))
        return false;
    while (at < s.size() && IsDigit(s[at]))
        ++at;
    // No space is required between the number and the type, since %s merely skips spaces: "1points
    // 36 1080" passes too.
    at = SkipSpaces(s, at);
    const std::size_t typeStart = at;
    while (at < s.size() && !IsSpace(s[at]) && at - typeStart < 32)
        ++at;
    const std::string_view type = s.substr(typeStart, at - typeStart);
    // Continues where the type ended. In "1 points 36 1080" the two words are "36" and "1080";
    // they are counted, not checked as numbers.
    if (WordsIn(s, 2, 64, at) != 2)
        return false;
    static constexpr std::string_view kTypes[] = {"curve",    "int",    "invcurve", "passcode",
                                                  "password", "points", "real",     "string"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Whether a *cupsFilter2 value has the six fields libcups's
// sscanf("%15[^/]/%255s%*[ \t]%15[^/]/%255s%d%*[ \t]%1023[^\n]") wants:
// "application/vnd.cups-pdf application/pdf 0 -".
bool IsFilter2(std::string_view s) {
    // The one cursor all the lambdas below move, so the order in which they are called is the
    // format itself.
    std::size_t at = 0;
    // Takes at most `most` matching characters and fails on none, as a sscanf conversion does.
    const auto run = [&](std::size_t most, auto belongs) {
        const std::size_t start = at;
        while (at < s.size() && at - start < most && belongs(s[at]))
            ++at;
        return at > start;
    };
    const auto notSlash = [](char c) { return c != '/'; };
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto word = [&] {
        at = SkipSpaces(s, at);
        return run(255, [](char c) { return !IsSpace(c); });
    };
    // Steps forward even on a mismatch, which does no harm because the && chain ends there.
    const auto slash = [&] { return at < s.size() && s[at++] == '/'; };
    const auto number = [&] {
        at = SkipSpaces(s, at);
        if (at < s.size() && (s[at] == '-' || s[at] == '+'))
            ++at;
        return run(std::string_view::npos, IsDigit);
    };
    // In the example, "application" (11 characters, at most 15) is followed by a slash,
    // "vnd.cups-pdf" and a blank, then "application", a slash and "pdf", the number 0, a blank and
    // "-". A first part of over 15 characters fails at slash(), which then finds another letter.
    return run(15, notSlash) && slash() && word() && run(std::string_view::npos, blank) &&
           run(15, notSlash) && slash() && word() && number() &&
           run(std::string_view::npos, blank) && run(1023, [](char c) { return c != '\n'; });
}

// The PageSize option as libcups builds it: its choices and its default.
struct PageSizeOption {
    bool exists = false;
    std::vector<std::string> choices;
    std::string defaultChoice;

    // ppdFindChoice: a custom size is the "Custom" choice.
    const std::string* Find(std::string_view name) const {
        // A name in braces or with a size after "Custom." stands for the one "Custom" choice, so
        // it is found only if AddCustom or the driver's own lines put that choice there.
        if ((!name.empty() && name[0] == '{') || StartsNoCase(name, "Custom."))
            name = "Custom";
        for (const std::string& choice : choices)
            if (SameNoCase(choice, name))
                return &choice;
        return nullptr;
    }
    void AddCustom() {
        if (!Find("Custom"))
            choices.emplace_back("Custom");
    }
    // ppdMarkDefaults: the choice the default names, if any does.
    std::string Marked() const {
        // Empty means there is no PageSize option, or its default names no listed choice.
        if (!exists)
            return {};
        const std::string* choice = Find(defaultChoice);
        return choice ? *choice : std::string();
    }
};

bool IsPageSize(std::string_view keyword) {
    return SameNoCase(keyword, "PageSize");
}

// What a driver's PPD says of its papers, read as ppdOpen reads it.
struct DriverText {
    PageSizeOption pageSize;
    std::vector<std::string> sizes; // the papers ppdPageSize knows, as libcups names them
    bool customSizes = false;       // *CustomPageSize True
    // Holds when the driver has no LandscapeOrientation line, or one with a value other than
    // Minus90 and Plus90.
    int landscape = -90;
    std::string paperLines; // the lines PaperInPpd reads

    // PaperDimension, ImageableArea and PageSize lines may all name the same paper; the first
    // spelling met is the one kept.
    void AddSize(std::string_view name) {
        if (!FindSize(name))
            sizes.emplace_back(Cut(name));
    }
    const std::string* FindSize(std::string_view name) const {
        for (const std::string& size : sizes)
            if (SameNoCase(size, name))
                return &size;
        return nullptr;
    }
    // ppdPageSize: the size record libcups hands back for `name`.
    const std::string* PageSize(std::string_view name) const {
        // "Custom.200x300": the first number starts at 7 and ends at 10, on the "x", and the
        // second starts at 11. What follows the second number, such as a unit, is not looked at.
        // Without customSizes the name is looked up like any other paper.
        if (StartsWith(name, "Custom.") && customSizes) {
            const std::size_t cross = NumberEnd(name, std::strlen("Custom."));
            if (cross == std::string_view::npos || cross == name.size() || name[cross] != 'x')
                return nullptr;
            if (NumberEnd(name, cross + 1) == std::string_view::npos)
                return nullptr;
            return FindSize("Custom");
        }
        return FindSize(name);
    }
};

// The state of ppdOpen's reading between lines.
class DriverParser {
  public:
    explicit DriverParser(const std::string& text) : reader_(text, driver_.paperLines) {}
    DriverText Parse();

  private:
    void Take(const ppd::Line& line);
    void TakeDefault(std::string_view keyword, std::string_view value);
    std::optional<std::string_view> FirstDefault(std::string_view keyword) const;

    ppd::Lines reader_;
    DriverText driver_;
    std::optional<std::string> option_; // the option whose OpenUI is open
    bool uiKeyword_ = false;            // option_ opened by a bare *PageSize line
    bool inGroup_ = false;
    // Remembers a *CustomPageSize True line for a PageSize option that opens later, which then
    // gets its Custom choice on opening.
    bool customPageSizeAttr_ = false;
    std::vector<std::pair<std::string, std::string>> defaults_; // first *Default<PageSize>
    // Option and parameter name in lower case, so that a repeat differing only in case is still
    // refused.
    std::vector<std::pair<std::string, std::string>> customParams_;
    // Kept until the whole text is read, so an error on any other line is reported before a bad
    // filter.
    std::vector<std::string> filters2_;
};

// The view points into defaults_ and may dangle once that grows; callers copy it at once.
std::optional<std::string_view> DriverParser::FirstDefault(std::string_view keyword) const {
    for (const auto& [name, value] : defaults_)
        if (name == keyword)
            return std::string_view(value);
    return std::nullopt;
}

DriverText DriverParser::Parse() {
    ppd::Line line;
    if (!reader_.Read(false, line) || line.keyword != "PPD-Adobe" || !line.value ||
        !StartsWith(*line.value, "4"))
        Refuse(kMissingHeader, reader_.line());
    // Take dereferences the value, so a line without one must not reach it.
    while (reader_.Read(true, line))
        if (line.value)
            Take(line);
    // The line number reported here is where reading ended, not the line of the filter.
    for (const std::string& filter : filters2_)
        if (!IsFilter2(filter))
            Refuse(kBadValue, reader_.line());
    driver_.paperLines.append(reader_.rest());
    // Moves the result out, so a parser serves for one Parse.
    return std::move(driver_);
}

void DriverParser::TakeDefault(std::string_view keyword, std::string_view value) {
    // Drops the translation after the slash: "A4/A4 Paper" gives "A4".
    value = value.substr(0, value.find('/'));
    const std::string_view name = keyword.substr(std::strlen("Default"));
    // Before the option exists, just the first default is remembered, and it is applied when the
    // option opens.
    if (IsPageSize(name) && !FirstDefault(keyword))
        defaults_.emplace_back(keyword, value);
    PageSizeOption& pageSize = driver_.pageSize;
    // Inside its own option the default is taken as written, because the choices may still be to
    // come; CloseUI does the renaming.
    if (option_ && name == *option_) {
        if (IsPageSize(*option_))
            pageSize.defaultChoice = Cut(value);
    } else if (IsPageSize(name) && pageSize.exists) {
        // Here a later default replaces the earlier one. "Custom.Tray" turns into "_Custom.Tray"
        // if the driver lists that choice; otherwise it stays and Find takes it as "Custom".
        const std::string renamed = Renamed(value);
        pageSize.defaultChoice = renamed != value && pageSize.Find(renamed) ? renamed : Cut(value);
    }
}

void DriverParser::Take(const ppd::Line& line) {
    const std::string_view keyword = line.keyword;
    const std::string_view name = line.option;
    const std::string_view value = *line.value;
    PageSizeOption& pageSize = driver_.pageSize;
    const int at = reader_.line();
    bool kept = true; // libcups keeps the line as an attribute
    // Branches that use a line up clear this, which keeps it from the attribute checks at the end.
    if (uiKeyword_) {
        // An option opened by a bare line lasts for that line alone and is closed before the next
        // is looked at.
        option_.reset();
        uiKeyword_ = false;
    }
    // A bare *PageSize or *PageRegion line opens its option by itself.
    if (!option_ && line.hasOption && (keyword == "PageSize" || keyword == "PageRegion")) {
        // Must come before the chain below, where the same line then matches the open option and
        // adds its choice.
        uiKeyword_ = true;
        option_ = std::string(keyword);
        if (keyword == "PageSize") {
            pageSize.exists = true;
            if (const auto first = FirstDefault("DefaultPageSize"))
                pageSize.defaultChoice = Cut(*first);
        }
    }
    if (StartsWith(keyword, "ParamCustom")) {
        std::pair<std::string, std::string> param(keyword.substr(std::strlen("ParamCustom")), name);
        for (auto& part : {&param.first, &param.second})
            std::transform(part->begin(), part->end(), part->begin(), Lower);
        if (std::find(customParams_.begin(), customParams_.end(), param) != customParams_.end() ||
            !IsCustomParam(value))
            Refuse(kBadCustomParam, at);
        customParams_.push_back(std::move(param));
    } else if (StartsWith(keyword, "Custom") && name == "True" && !option_) {
        // If PageSize has not been opened yet, its Custom choice is added at OpenUI instead. While
        // an option is open this branch is passed over, but the line still sets
        // customPageSizeAttr_ below.
        if (keyword == "CustomPageSize") {
            if (pageSize.exists)
                pageSize.AddCustom();
            driver_.customSizes = true;
            driver_.sizes.emplace_back("Custom");
        }
    } else if (keyword == "LandscapeOrientation") {
        if (value == "Minus90")
            driver_.landscape = -90;
        else if (value == "Plus90")
            driver_.landscape = 90;
    } else if (keyword == "JobPatchFile") {
        // Refuses a value starting with a number and a colon, such as "1:"; digits followed by
        // anything else pass.
        if (!value.empty() && IsDigit(value[0])) {
            std::size_t end = 1;
            while (end < value.size() && IsDigit(value[end]))
                ++end;
            if (end < value.size() && value[end] == ':')
                Refuse(kBadValue, at);
        }
    } else if (keyword == "OpenUI" || keyword == "JCLOpenUI") {
        if (keyword == "JCLOpenUI") {
            if (value != "PickMany" && value != "Boolean" && value != "PickOne")
                Refuse(kBadOpenUi, at);
            // Leaves any open group, so an OpenGroup after this is not refused.
            inGroup_ = false;
        }
        const std::string_view opened = StartsWith(name, "*") ? name.substr(1) : name;
        option_ = std::string(opened);
        if (IsPageSize(opened)) {
            pageSize.exists = true;
            // The result views defaults_, not the key built here, so the temporary key may go.
            if (const auto first = FirstDefault("Default" + std::string(opened)))
                pageSize.defaultChoice = Cut(*first);
            if (customPageSizeAttr_)
                pageSize.AddCustom();
        }
        kept = false;
    } else if (keyword == "CloseUI" || keyword == "JCLCloseUI") {
        // All the choices between OpenUI and CloseUI are known now, so a default that was renamed
        // among them can be matched.
        if (option_ && IsPageSize(*option_)) {
            const std::string renamed = Renamed(pageSize.defaultChoice);
            if (renamed != pageSize.defaultChoice && pageSize.Find(renamed))
                pageSize.defaultChoice = renamed;
        }
        // Closes whichever option is open; the name on the line is not compared.
        option_.reset();
        kept = false;
    } else if (keyword == "OpenGroup") {
        if (inGroup_)
            Refuse(kBadOpenGroup, at);
        inGroup_ = true;
        kept = false;
    } else if (keyword == "CloseGroup") {
        inGroup_ = false;
        kept = false;
    } else if (keyword == "OrderDependency") {
        // "10 AnySetup *PageSize": the number ends at 2 and the two words after it are required.
        const std::size_t end = NumberEnd(value, 0);
        if (end == std::string_view::npos || WordsIn(value, 2, kNameLength, end) != 2)
            Refuse(kBadOrderDependency, at);
        kept = false;
    } else if (StartsWith(keyword, "Default")) {
        TakeDefault(keyword, value);
    } else if (keyword == "UIConstraints" || keyword == "NonUIConstraints") {
        // Two words are enough, as in "*PageSize *Duplex"; counting stops at four, so more are not
        // refused.
        if (WordsIn(value, 4, kNameLength) < 2)
            Refuse(kBadUiConstraints, at);
        kept = false;
    } else if (keyword == "PaperDimension" || keyword == "ImageableArea") {
        // Renamed just as the choices are, so that a choice and its size record carry the same
        // name.
        driver_.AddSize(Renamed(name));
        kept = false;
    } else if (option_ && line.hasOption && keyword == *option_) {
        const std::string choice = Renamed(name);
        if (keyword == "PageSize")
            driver_.AddSize(choice);
        if (IsPageSize(*option_))
            pageSize.choices.push_back(choice);
        kept = false;
    }
    if (!kept)
        return;
    // Ignores case, while the branch above wants the exact spelling.
    if (SameNoCase(keyword, "CustomPageSize") && SameNoCase(name, "True"))
        customPageSizeAttr_ = true;
    if (SameNoCase(keyword, "cupsFilter2"))
        filters2_.emplace_back(value);
}

} // namespace

// With an empty paperName the driver's default paper is described. If the driver has no record of
// the paper, facts.paper stays as DriverFacts sets it up.
DriverFacts ReadDriverFacts(const std::string& ppdText, const std::string& paperName) {
    const DriverText driver = DriverParser(ppdText).Parse();
    DriverFacts facts;
    facts.defaultPaper = driver.pageSize.Marked();
    facts.landscapeTurn = driver.landscape < 0 ? -90 : 90;
    const std::string& name = paperName.empty() ? facts.defaultPaper : paperName;
    // A custom size's record is "Custom" whatever its size; the name says it.
    if (const std::string* size = driver.PageSize(name))
        facts.paper = PaperInPpd(driver.paperLines, *size == "Custom" ? name : *size);
    return facts;
}

} // namespace platform
