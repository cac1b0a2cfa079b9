// A job's options as the attributes of Print-Job and Validate-Job, set
// beside what the CUPS library's cupsEncodeOptions2 makes of the same
// options: the same names in the same groups, with the same types and
// values.
#include "platform/ippmessage.h"
#include "platform/jobattributes.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform::cups;

// One attribute as a line: group, name, then each value with its tag.
std::string Line(const IppAttribute& a) {
    std::ostringstream line;
    line << int(a.group) << ' ' << a.name << ':';
    // A value without a tag of its own takes the attribute's, so both ways of holding the same
    // type give the same text. A copies value of 2 in the job group reads "2 copies: [33 2 0 0
    // '']".
    for (const IppValue& v : a.values)
        line << " [" << int(v.type ? v.type : a.type) << ' ' << v.number << ' ' << v.upper << ' '
             << v.units << " '" << v.text << "']";
    return line.str();
}

std::vector<std::string> Lines(const IppMessage& message) {
    std::vector<std::string> lines;
    // The charset and language come from how each request was created, not from the options, so
    // they would differ for no reason that matters here. Because document-format is dropped too,
    // this test says nothing about it.
    for (const IppAttribute& a : message.attributes)
        if (a.name != "attributes-charset" && a.name != "attributes-natural-language" &&
            a.name != "document-format")
            lines.push_back(Line(a));
    // Sorting makes the order of the attributes irrelevant, while an attribute sent twice still
    // gives two lines and shows up as a difference.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The write callback for ippWriteIO, whose context is the string to fill. Returning the full size
// reports that everything was written; a smaller or negative result would count as a failed write.
ssize_t Append(void* context, ipp_uchar_t* data, size_t size) {
    static_cast<std::string*>(context)->append(reinterpret_cast<char*>(data), size);
    return static_cast<ssize_t>(size);
}

// What the CUPS library sends for these options, read back.
IppMessage Libcups(int operation, const Options& options) {
    ipp_t* request = ippNewRequest(static_cast<ipp_op_t>(operation));
    cups_option_t* list = nullptr;
    int count = 0;
    // cupsAddOption may move the list and returns the new count, so both are carried from call to
    // call. A name already there, in whatever case, has its value replaced: Copies=3 followed by
    // copies=4 leaves one option, with 4.
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    // Each call encodes only the options that belong to the group it is given, so it takes both to
    // get them all. The operation group goes first because it must come first in an IPP message.
    cupsEncodeOptions2(request, count, list, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, list, IPP_TAG_JOB);
    // The request holds its own copies of the values, so the list can go before the request is
    // written.
    cupsFreeOptions(count, list);
    std::string bytes;
    ippWriteIO(&bytes, Append, 1, nullptr, request);
    ippDelete(request);
    // Bytes that cannot be decoded become an empty message here, which the test then has to tell
    // apart from a request that rightly has no attributes.
    return IppMessage::Decode(bytes).value_or(IppMessage());
}

struct OptionsCase {
    const char* label;
    Options options;
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.label;
}

class JobAttributes : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(JobAttributes, AreWhatTheCupsLibraryEncodes) {
    // The library's choice of attributes depends on the operation as well as on the options, so
    // both requests are compared.
    for (int operation : {op::kPrintJob, op::kValidateJob}) {
        IppMessage mine(operation, 1, "en");
        AddJobAttributes(mine, GetParam().options);
        // Going through Encode and Decode puts this side in the same form as the library's, and
        // also shows that what was built can be written and read.
        const std::optional<IppMessage> read = IppMessage::Decode(mine.Encode());
        ASSERT_TRUE(read);
        const IppMessage theirs = Libcups(operation, GetParam().options);
        // Two empty lists would compare equal and hide a failed read of the library's request, so
        // an empty one is accepted only when there are no options or for the case labelled
        // NeverSent. Renaming that label means changing it here too.
        EXPECT_FALSE(Lines(theirs).empty() && !GetParam().options.empty() &&
                     std::string(GetParam().label) != "NeverSent")
            << "the CUPS library's request was not read";
        EXPECT_EQ(Lines(*read), Lines(theirs)) << "operation " << operation;
    }
}

// A case lists only options, since the expected attributes are worked out by the CUPS library
// during the test. The values include awkward spellings on purpose: ranges open at either end, a
// comma inside quotes or after a backslash, and collection members without a value.
INSTANTIATE_TEST_SUITE_P(
    Options, JobAttributes,
    ::testing::Values(
        OptionsCase{"TheProgramsOwn",
                    {{"media", "Letter"},
                     {"copies", "2"},
                     {"Collate", "True"},
                     {"sides", "two-sided-long-edge"},
                     {"landscape", ""}}},
        OptionsCase{"ADriversChoices",
                    {{"Resolution", "600dpi"},
                     {"ColorModel", "Gray"},
                     {"InputSlot", "Tray1"},
                     {"Duplex", "None"}}},
        OptionsCase{"TheDialogsJobOptions",
                    {{"job-sheets", "standard,none"},
                     {"job-hold-until", "indefinite"},
                     {"job-priority", "50"},
                     {"job-billing", "account 7"}}},
        OptionsCase{"TypedValues",
                    {{"page-ranges", "1-3,5,-2,7-"},
                     {"printer-resolution", "300x600dpcm"},
                     {"resolution", "1200dpi"},
                     {"print-quality", "high"},
                     {"finishings", "staple,punch,4"},
                     {"orientation-requested", "landscape"},
                     {"number-up", "2"},
                     {"fit-to-page", "yes"},
                     {"mirror", "off"},
                     {"job-sheets", "'a,b',c\\,d"}}},
        OptionsCase{"NeverSent",
                    {{"printer-info", "x"},
                     {"copies-default", "3"},
                     {"color-supported", "1"},
                     {"job-id", "9"},
                     {"document-format", "text/plain"},
                     {"raw", ""}}},
        OptionsCase{"ShortNamesEndingInDefault", {{"x-default", "9"}, {"ab-default", "1"}}},
        OptionsCase{"GuessedTypes", {{"MyFlag", "TRUE"}, {"Other", "false"}, {"Plain", "yes"}}},
        OptionsCase{"Collections",
                    {{"media-col", "{media-size={x-dimension=21000 y-dimension=29700} "
                                   "media-type=plain media-source='tray 1'}"},
                     {"custom", "{a=1 b=true noc d}"}}},
        OptionsCase{"TheLastOfOneNameWhateverItsCase", {{"Copies", "3"}, {"copies", "4"}}},
        OptionsCase{"OperationAttributes", {{"compression", "gzip"}, {"job-password", "abc"}}},
        OptionsCase{"AnEnumByItsKeyword", {{"print-quality", "best"}}}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
