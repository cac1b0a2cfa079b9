#include "platform/joboptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

// Options that would put the sheet on the paper other than at its own size
// and place, or leave its one page out: several pages to a sheet and their
// borders, fitting or scaling, a booklet, odd or even pages, a range of
// pages, another paper or another turn than the one measured. Qt's dialog
// sets some of them ("Pages per sheet" becomes number-up and
// number-up-layout); whatever sets them, every tag would come out of
// another size than its own, or not at all.
const char* const kSheetChanging[] = {
    "number-up", "number-up-layout", "page-border", "fit-to-page",
    "fitplot",   "print-scaling",    "scaling",     "natural-scaling",
    "ppi",       "booklet",          "page-set",    "page-ranges",
    "media",     "PageSize",         "PageRegion",  "orientation-requested",
    "landscape"};

// CUPS matches option names as strcasecmp does: ASCII letters in either
// case, every other byte as it is.
char FoldedCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldedCase(x) == FoldedCase(y);
           });
}

bool ChangesTheSheet(std::string_view option) {
    return std::any_of(std::begin(kSheetChanging), std::end(kSheetChanging),
                       [&](const char* name) { return SameName(option, name); });
}

bool Sets(const JobOptions& options, std::string_view name) {
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& option) { return SameName(option.first, name); });
}

} // namespace

JobOptions JobOptionsFor(const Selection& selection) {
    JobOptions options;
    options.emplace_back("media", PaperName(selection).toStdString());
    if (selection.copies > 1) {
        options.emplace_back("copies", std::to_string(selection.copies));
        if (selection.collate)
            options.emplace_back("Collate", "True");
    }
    switch (selection.duplex) {
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        options.emplace_back("sides", "one-sided");
        break;
    }
    if (selection.orientation == QPageLayout::Landscape)
        options.emplace_back("landscape", "true");
    for (int i = 0; i + 1 < selection.driverOptions.size(); i += 2) {
        std::string name = selection.driverOptions.at(i).toStdString();
        if (!ChangesTheSheet(name))
            options.emplace_back(std::move(name), selection.driverOptions.at(i + 1).toStdString());
    }
    return options;
}

void AddDestinationOptions(JobOptions& options, const JobOptions& destination) {
    for (const auto& [name, value] : destination)
        if (!ChangesTheSheet(name) && !Sets(options, name))
            options.emplace_back(name, value);
}

} // namespace platform
