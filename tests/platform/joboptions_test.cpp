// The options a job goes to CUPS with, for each kind of choice the set-up
// dialog confirms.
#include "platform/joboptions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using platform::JobOptions;
using platform::JobOptionsFor;
using platform::Selection;

// One row of the table: what the user chose and the option list the job must carry for it. Rows
// are filled by position, so a member added or moved here shifts the values in each row below. The
// printer and the paper are not part of a row, because the test body sets them alike for all.
struct OptionsCase {
    // Becomes the last part of the test's name, as in Choices/JobOptionsOf.Selection/OneCopy, so
    // it has to be unique and made of letters, digits and underscores.
    std::string name;
    int copies;
    // Counts only with more than one copy: with 3 copies it adds Collate=True, with 1 copy it adds
    // nothing.
    bool collate;
    QPageLayout::Orientation orientation;
    QPrinter::DuplexMode duplex;
    // A flat list of names and values by turns, so its length is even: four strings make two
    // options. An option without a value still needs its empty string, or the pairs after it would
    // slip by one.
    QStringList driverOptions;
    // Written with media first, then copies and Collate where they are asked for, then sides, and
    // after it landscape or the driver's remaining choices.
    JobOptions expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// without it a failing row would be shown as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class JobOptionsOf : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(JobOptionsOf, Selection) {
    const OptionsCase& c = GetParam();
    Selection selection;
    selection.printer = "Letter300";
    // The source of media=Letter in every expected list. A row whose driver options name A4 still
    // expects Letter, since the sheet measured decides.
    selection.paper = QPageSize(QPageSize::Letter);
    selection.copies = c.copies;
    selection.collate = c.collate;
    selection.orientation = c.orientation;
    selection.duplex = c.duplex;
    selection.driverOptions = c.driverOptions;
    EXPECT_EQ(JobOptionsFor(selection), c.expected);
}

constexpr auto kPortrait = QPageLayout::Portrait;
// One-sided is still sent, as sides=one-sided, so a queue that defaults to two-sided printing does
// not decide it. Portrait, by contrast, adds no entry.
constexpr auto kOneSided = QPrinter::DuplexNone;

// The first rows change one choice at a time from a plain single copy; the later ones feed in
// driver options that must be dropped, name and value together. In the last row four pairs go in,
// number-up=2 is taken out, and MediaType, mirror and Resolution follow sides. In the row with
// another paper or turn, the driver's empty landscape is dropped, and the landscape=true expected
// comes from the orientation.
INSTANTIATE_TEST_SUITE_P(
    Choices, JobOptionsOf,
    ::testing::Values(
        OptionsCase{"OneCopy",
                    1,
                    false,
                    kPortrait,
                    kOneSided,
                    {},
                    {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{"CollateOfOneCopyIsNotAsked",
                    1,
                    true,
                    kPortrait,
                    kOneSided,
                    {},
                    {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{"CopiesUncollated",
                    3,
                    false,
                    kPortrait,
                    kOneSided,
                    {},
                    {{"media", "Letter"}, {"copies", "3"}, {"sides", "one-sided"}}},
        OptionsCase{
            "CopiesCollated",
            3,
            true,
            kPortrait,
            kOneSided,
            {},
            {{"media", "Letter"}, {"copies", "3"}, {"Collate", "True"}, {"sides", "one-sided"}}},
        OptionsCase{"Landscape",
                    1,
                    false,
                    QPageLayout::Landscape,
                    kOneSided,
                    {},
                    {{"media", "Letter"}, {"sides", "one-sided"}, {"landscape", "true"}}},
        OptionsCase{"TwoSidedLongEdge",
                    1,
                    false,
                    kPortrait,
                    QPrinter::DuplexLongSide,
                    {},
                    {{"media", "Letter"}, {"sides", "two-sided-long-edge"}}},
        OptionsCase{"TwoSidedShortEdge",
                    1,
                    false,
                    kPortrait,
                    QPrinter::DuplexShortSide,
                    {},
                    {{"media", "Letter"}, {"sides", "two-sided-short-edge"}}},
        OptionsCase{"ResolutionChosenAmongTheDriversOptions",
                    1,
                    false,
                    kPortrait,
                    kOneSided,
                    {"Resolution", "300dpi", "MediaType", "Plain"},
                    {{"media", "Letter"},
                     {"sides", "one-sided"},
                     {"Resolution", "300dpi"},
                     {"MediaType", "Plain"}}},
        // Nothing that changes the sheet's size or place, or leaves its page
        // out, goes with the job, whatever reaches the printer; the other
        // driver choices stay, in their order.
        OptionsCase{"PagesPerSheetAsTheDialogSetsIt",
                    1,
                    false,
                    kPortrait,
                    kOneSided,
                    {"number-up", "2", "number-up-layout", "lrtb"},
                    {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{"FittingAndScaling",
                    1,
                    false,
                    kPortrait,
                    kOneSided,
                    {"fit-to-page", "true", "fitplot", "true", "print-scaling", "fit", "scaling",
                     "50", "natural-scaling", "80", "ppi", "300"},
                    {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{
            "ImpositionAndTheChoiceOfPages",
            1,
            false,
            kPortrait,
            kOneSided,
            {"booklet", "on", "page-border", "single", "page-set", "even", "page-ranges", "2-3"},
            {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{"AnotherPaperOrTurnThanTheOneMeasured",
                    1,
                    false,
                    QPageLayout::Landscape,
                    kOneSided,
                    {"media", "A4", "PageSize", "A4", "PageRegion", "A4", "orientation-requested",
                     "3", "landscape", ""},
                    {{"media", "Letter"}, {"sides", "one-sided"}, {"landscape", "true"}}},
        OptionsCase{"NamesInAnyCase",
                    1,
                    false,
                    kPortrait,
                    kOneSided,
                    {"Number-Up", "4", "FIT-TO-PAGE", "true"},
                    {{"media", "Letter"}, {"sides", "one-sided"}}},
        OptionsCase{
            "DriverChoicesAmongThemStay",
            2,
            true,
            kPortrait,
            QPrinter::DuplexLongSide,
            {"MediaType", "Glossy", "number-up", "2", "mirror", "true", "Resolution", "600dpi"},
            {{"media", "Letter"},
             {"copies", "2"},
             {"Collate", "True"},
             {"sides", "two-sided-long-edge"},
             {"MediaType", "Glossy"},
             {"mirror", "true"},
             {"Resolution", "600dpi"}}}),
    [](const auto& test) { return test.param.name; });

// A destination's own options join the job's where the job sets none of
// its own, under the same rule: an instance's number-up or media never
// goes along, a choice of the job is never replaced.
TEST(DestinationOptions, JoinWhereTheJobSetsNoneAndChangeNoSheet) {
    JobOptions options = {{"media", "Letter"}, {"copies", "2"}};
    // Each entry tries one outcome. Copies=1 meets the job's copies=2 despite the capital letter
    // and is left out; number-up is left out though the job sets none, even at 1; media=A4 would
    // change the sheet and is already set. The last two touch neither the job's choices nor the
    // sheet, so they join.
    platform::AddDestinationOptions(options, {{"Copies", "1"},
                                              {"number-up", "1"},
                                              {"media", "A4"},
                                              {"job-sheets", "none,none"},
                                              {"MediaType", "Glossy"}});
    // The whole list is compared, so an option too many fails as surely as one missing or
    // replaced.
    EXPECT_EQ(options, (JobOptions{{"media", "Letter"},
                                   {"copies", "2"},
                                   {"job-sheets", "none,none"},
                                   {"MediaType", "Glossy"}}));
}

} // namespace
