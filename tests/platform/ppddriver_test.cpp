// The driver's facts read from its PPD's text by the program's own reader
// are the facts libcups's own PPD functions give for the same text, for the
// tests' drivers and for hand-made ones as drivers in the wild write them:
// the same default paper, the same papers under the same names, the same
// landscape turn, and a refusal, in the same words, exactly where libcups
// refuses to open the text.
#include "core/error.h"
#include "platform/ppddriver.h"
#include "platform/ppdpaper.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
// libcups marks its PPD calls deprecated; they are what is compared with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The papers asked of every driver: the default, names in either case,
// papers some drivers lack, and custom sizes in each of libcups's forms.
const char* const kPaperNames[] = {"",
                                   "Letter",
                                   "letter",
                                   "A4",
                                   "Legal",
                                   "Tabloid",
                                   "Custom",
                                   "Custom.612x792",
                                   "Custom.8.5x11in",
                                   "Custom.100x200mm",
                                   "Custom.5x7IN",
                                   "Custom.5x7yd",
                                   "Custom.x7",
                                   "Custom.abc",
                                   "custom.5x7",
                                   "_Custom.Wide"};

// What the program made of a driver through libcups, or libcups's refusal.
struct Reading {
    // Empty when the text was opened. Otherwise it holds the whole message, and the other fields
    // keep the values they start with, so two refused readings differ only here.
    std::string refusal;
    std::string defaultPaper;
    // Kept apart from `paper`, because a paper the driver offers may still come back as an empty
    // box when its figures cannot be read.
    bool offered = false;
    platform::PaperBox paper;
    // In degrees, 90 or -90 on the libcups side once the text is open; 0 there means the text was
    // refused.
    int landscapeTurn = 0;
};

// The figures are compared exactly, with no tolerance. That works because the libcups side takes
// its box from PaperInPpd too, and not from the float fields of ppd_size_t, where 17.28 would
// already be rounded.
bool operator==(const platform::PaperBox& a, const platform::PaperBox& b) {
    return a.width == b.width && a.length == b.length && a.left == b.left && a.bottom == b.bottom &&
           a.right == b.right && a.top == b.top;
}

// Lets a unique_ptr own the opened driver. A unique_ptr skips its deleter when it holds null, so a
// refused open does not reach ppdClose.
struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// libcups's reading, as the program made it before it read PPDs itself.
std::vector<Reading> ReadWithCups(const std::string& text) {
    // mkstemp writes the real name over the six X's, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/ppddriver_testXXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // Written by length and not as a C string, so the NUL in the "Nul" case and everything after
    // it reach libcups.
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(path));
    // ppdOpenFile has read the whole text by the time it returns, so the name can go before the
    // result is looked at, and a refusal leaves no file behind either.
    unlink(path);
    std::vector<Reading> readings;
    if (!ppd) {
        int line = 0;
        const ppd_status_t why = ppdLastError(&line);
        Reading refused;
        // This is the form the program's own message must have, since the two are compared as
        // whole strings: the same words with another line number is a failure.
        refused.refusal = std::string(ppdErrorString(why)) + " on line " + std::to_string(line);
        // A refusal does not depend on the paper asked for, so it is repeated once for each name
        // to keep the readings in step with kPaperNames.
        return std::vector<Reading>(std::size(kPaperNames), refused);
    }
    // ppdFindMarkedChoice finds only what has been marked, so without this step the default paper
    // would come out empty. Once is enough for all the names in the loop.
    ppdMarkDefaults(ppd.get());
    for (const char* paperName : kPaperNames) {
        Reading reading;
        // Null when no choice of PageSize is marked; defaultPaper then stays empty, which is what
        // the program's reader must give as well.
        if (ppd_choice_t* choice = ppdFindMarkedChoice(ppd.get(), "PageSize"))
            reading.defaultPaper = choice->choice;
        // Only the sign counts: a negative value becomes -90 and anything else 90, so an opened
        // driver leaves no 0 here.
        reading.landscapeTurn = ppd->landscape < 0 ? -90 : 90;
        // The empty name asks for the default: with Letter marked, "" is looked up as "Letter". If
        // nothing is marked, the name stays empty.
        const std::string name = *paperName ? paperName : reading.defaultPaper;
        // Null means the driver lacks the paper; `offered` stays false and the box stays empty.
        if (const ppd_size_t* size = ppdPageSize(ppd.get(), name.c_str())) {
            reading.offered = true;
            // The entry for custom sizes is called just "Custom" and its name carries no
            // measurements, so the name asked for, such as "Custom.5x7in", is passed on instead.
            // For other papers the driver's own spelling is used.
            reading.paper = platform::PaperInPpd(
                text, std::strcmp(size->name, "Custom") == 0 ? name : size->name);
        }
        // Added whether or not the paper was found, so that reading i answers kPaperNames[i].
        readings.push_back(reading);
    }
    return readings;
}

// Gives the program's reading the same shape as the libcups one. The name is passed on as it is,
// even when empty, so turning "" into the default paper is left to ReadDriverFacts and is tested
// with the rest. An exception other than platform::Error is not caught here and fails the test.
Reading ReadOurselves(const std::string& text, const std::string& paperName) {
    Reading reading;
    try {
        // If this throws, no field has been set yet, so the reading carries the refusal alone,
        // just like the refused one from libcups.
        const platform::DriverFacts facts = platform::ReadDriverFacts(text, paperName);
        reading.defaultPaper = facts.defaultPaper;
        reading.offered = facts.paper.has_value();
        // A paper not offered becomes an empty box, equal to the one the libcups side leaves
        // untouched.
        reading.paper = facts.paper.value_or(platform::PaperBox{});
        reading.landscapeTurn = facts.landscapeTurn;
    } catch (const platform::Error& e) {
        reading.refusal = e.what();
    }
    return reading;
}

// Opens the text once with libcups and then reads it with the program's reader for each name in
// turn. The checks are EXPECTs, so one failure still shows the other fields that differ.
void ExpectSameAsCups(const std::string& text) {
    const std::vector<Reading> cups = ReadWithCups(text);
    for (std::size_t i = 0; i < cups.size(); ++i) {
        SCOPED_TRACE(std::string("paper \"") + kPaperNames[i] + "\"");
        const Reading ours = ReadOurselves(text, kPaperNames[i]);
        EXPECT_EQ(ours.refusal, cups[i].refusal);
        EXPECT_EQ(ours.defaultPaper, cups[i].defaultPaper);
        EXPECT_EQ(ours.offered, cups[i].offered);
        // Not EXPECT_EQ: gtest's templates would not find the operator== of this unnamed namespace
        // for a type from `platform`. The figures are therefore printed by hand, though only width
        // and length.
        EXPECT_TRUE(ours.paper == cups[i].paper)
            << ours.paper.width << "x" << ours.paper.length << " against " << cups[i].paper.width
            << "x" << cups[i].paper.length;
        EXPECT_EQ(ours.landscapeTurn, cups[i].landscapeTurn);
        if (!cups[i].refusal.empty())
            break; // one refusal says it for every paper
    }
}

// The tests' own drivers, as the scheduler hands them over.
TEST(DriverFacts, TheTestDriversReadAsLibcupsReadsThem) {
    const std::string folder = std::string(BRELLOC_TESTS_DIR) + "/cups";
    // closedir is the deleter, so the folder is closed on each way out. The ASSERT below must come
    // before the loop, as readdir needs an open folder.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    ASSERT_TRUE(dir);
    int drivers = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string file = entry->d_name;
        // The length is checked first because size() - 4 is unsigned: for "." it would wrap round
        // to a huge position and compare would throw.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ppd") != 0)
            continue;
        SCOPED_TRACE(file);
        // Binary, so that line ends and odd bytes arrive as they stand in the file.
        std::ifstream in(folder + "/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ExpectSameAsCups(text.str());
        ++drivers;
    }
    // Without this, a folder with no drivers in it would pass with nothing compared.
    EXPECT_GT(drivers, 0);
}

// A driver's text with its paper section replaced by `papers` and the
// landscape line by `landscape`.
std::string Driver(const std::string& papers, const std::string& landscape = "Plus90") {
    std::string text = "*PPD-Adobe: \"4.3\"\n"
                       "*FormatVersion: \"4.3\"\n"
                       "*LanguageVersion: English\n"
                       "*LanguageEncoding: ISOLatin1\n"
                       "*ModelName: \"Hand Made\"\n"
                       "*NickName: \"Hand Made\"\n";
    // An empty `landscape` leaves the whole line out, which is how "NoLandscapeLine" is made.
    if (!landscape.empty())
        text += "*LandscapeOrientation: " + landscape + "\n";
    // `papers` goes in unchanged and must end with its own line break, or its last line would run
    // into the *OpenUI that follows.
    text += "*% The papers.\n" + papers +
            "*OpenUI *Resolution/Resolution: PickOne\n"
            "*OrderDependency: 20 AnySetup *Resolution\n"
            "*DefaultResolution: 600dpi\n"
            "*Resolution 600dpi/600 DPI: \"<</HWResolution[600 600]>>setpagedevice\"\n"
            "*CloseUI: *Resolution\n";
    return text;
}

// The cases edit this text through Replaced, so its exact wording matters. "Letter\n" stands in it
// once, on the default line, since the choice line goes on with "/US Letter".
const std::string kSizes = "*OpenUI *PageSize/Media Size: PickOne\n"
                           "*OrderDependency: 10 AnySetup *PageSize\n"
                           "*DefaultPageSize: Letter\n"
                           "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                           "*CloseUI: *PageSize\n";
// Left, bottom, right and top, all measured from the sheet's lower left corner. A4 is uneven on
// purpose of the check: 10.08 points are lost on the left but 595 - 564.76 = 30.24 on the right,
// so swapped sides would show.
const std::string kAreas = "*ImageableArea Letter/US Letter: \"17.28 18 594.72 774\"\n"
                           "*ImageableArea A4/A4: \"10.08 40.32 564.76 821.84\"\n"
                           "*PaperDimension Letter/US Letter: \"612 792\"\n"
                           "*PaperDimension A4/A4: \"595 842\"\n";
// Here the margins are distances from each edge, in the order left, bottom, right, top.
// Custom.5x7in is a sheet of 360 by 504 points, so its area runs from 12.24, 18 to 360 - 12.24 =
// 347.76 and 504 - 9.5 = 494.5.
const std::string kCustom =
    "*HWMargins: 12.24 18 12.24 9.5\n"
    "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
    "*ParamCustomPageSize Width: 1 points 36 1080\n"
    "*ParamCustomPageSize Height: 2 points 36 1440\n"
    "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
    "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
    "*ParamCustomPageSize Orientation: 5 int 0 3\n";

// Changes the first occurrence only. `from` must be in the text: if it is not, find returns npos
// and replace throws std::out_of_range, so a case cannot quietly go on with unedited text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Puts `lineEnd` in place of each line feed, those inside quoted values included. It serves for CR
// alone as well as for CR LF.
std::string CrLf(const std::string& text, const char* lineEnd) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string(lineEnd) : std::string(1, c);
    return out;
}

// The label becomes part of the test's name, so it must be unique within its suite and made of
// letters, digits or underscores.
struct TextCase {
    const char* label;
    std::string text;
};

// gtest finds this by its name and shows the label when a case fails, not the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.label;
}

class HandMadeDriver : public ::testing::TestWithParam<TextCase> {};

// A case states no expected result. libcups gives it at run time, so the answers are those of the
// library the test is linked with.
TEST_P(HandMadeDriver, ReadsAsLibcupsReadsIt) {
    ExpectSameAsCups(GetParam().text);
}

// Some texts are put together in pieces for the sake of C++. "A\x1a" is split from "4/A4" because
// a hex escape takes in every hex digit after it, and the NUL is made with std::string(1, '\0')
// because a literal added to a string would end there. Order counts too: in "TwoDefaults" the A4
// line comes before the Letter one.
INSTANTIATE_TEST_SUITE_P(
    Papers, HandMadeDriver,
    ::testing::Values(
        TextCase{"Fractional", Driver(kSizes + kAreas)},
        TextCase{"CustomSizes", Driver(kSizes + kAreas + kCustom)},
        TextCase{"CustomSizesAnnouncedFirst", Driver(kCustom + kSizes + kAreas)},
        TextCase{"CustomDefault",
                 Driver(Replaced(kSizes, "Letter\n", "Custom.612x792\n") + kAreas + kCustom)},
        TextCase{"CustomDefaultWithoutCustomSizes",
                 Driver(Replaced(kSizes, "Letter\n", "Custom.612x792\n") + kAreas)},
        TextCase{
            "OwnChoiceNamedCustom",
            Driver(Replaced(kSizes, "*CloseUI",
                            "*PageSize Custom.Wide/Wide: \"<</PageSize[900 600]>>setpagedevice\"\n"
                            "*CloseUI") +
                   kAreas + "*PaperDimension Custom.Wide/Wide: \"900 600\"\n" +
                   "*ImageableArea Custom.Wide/Wide: \"0 0 900 600\"\n" +
                   "*DefaultPageSize: Custom.Wide\n")},
        TextCase{"NoDefault", Driver(Replaced(kSizes, "*DefaultPageSize: Letter\n", "") + kAreas)},
        TextCase{"DefaultNamesNoChoice",
                 Driver(Replaced(kSizes, "Letter\n", "Tabloid\n") + kAreas)},
        TextCase{"DefaultInOtherCase", Driver(Replaced(kSizes, "Letter\n", "a4\n") + kAreas)},
        TextCase{"DefaultWithTranslation",
                 Driver(Replaced(kSizes, "Letter\n", "A4/A4 paper\n") + kAreas)},
        TextCase{"DefaultBeforeOpenUI",
                 Driver("*DefaultPageSize: A4\n" +
                        Replaced(kSizes, "*DefaultPageSize: Letter\n", "") + kAreas)},
        TextCase{"DefaultAfterCloseUI", Driver(kSizes + "*DefaultPageSize: A4\n" + kAreas)},
        TextCase{"TwoDefaults",
                 Driver(Replaced(kSizes, "Letter\n", "A4\n*DefaultPageSize: Letter\n") + kAreas)},
        TextCase{"PaperOnlyInDimensions",
                 Driver(kSizes + kAreas + "*PaperDimension Legal/US Legal: \"612 1008\"\n" +
                        "*ImageableArea Legal/US Legal: \"18 18 594 990\"\n")},
        TextCase{
            "ChoiceWithoutFigures",
            Driver(Replaced(kSizes, "*CloseUI",
                            "*PageSize Legal/US Legal: \"<</PageSize[612 1008]>>setpagedevice\"\n"
                            "*CloseUI") +
                   kAreas)},
        TextCase{"FiguresInOtherCase", Driver(kSizes + "*ImageableArea letter: \"18 36 594 756\"\n"
                                                       "*PaperDimension LETTER: \"612 792\"\n")},
        TextCase{"BarePageSizeLines",
                 Driver("*DefaultPageSize: A4\n"
                        "*PageSize Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                        "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n" +
                        kAreas)},
        TextCase{"NoPageSizeAtAll", Driver(kAreas)},
        // Drivers that send the paper as a PJL command open it as JCL.
        TextCase{"PageSizeInJcl", Driver("*OpenGroup: General/General\n" +
                                         Replaced(Replaced(kSizes, "*OpenUI", "*JCLOpenUI"),
                                                  "*CloseUI", "*JCLCloseUI") +
                                         "*CloseGroup: General\n" + kAreas + kCustom)},
        TextCase{"Minus90", Driver(kSizes + kAreas, "Minus90")},
        TextCase{"NoLandscapeLine", Driver(kSizes + kAreas, "")},
        TextCase{"UnknownLandscape", Driver(kSizes + kAreas, "Any")},
        TextCase{"CrLfLines", CrLf(Driver(kSizes + kAreas + kCustom), "\r\n")},
        TextCase{"CrLines", CrLf(Driver(kSizes + kAreas + kCustom), "\r")},
        TextCase{"NoLastLineBreak", Driver(kSizes) + kAreas.substr(0, kAreas.size() - 1)},
        TextCase{"CommentsBlanksAndEnds",
                 Driver("\n   \n*%comment: \"quoted\n*End\n" + kSizes + "*\n" + kAreas)},
        TextCase{"ValueOverSeveralLines",
                 Driver(Replaced(kSizes, "*PageSize A4/A4: \"<<",
                                 "*PageSize A4/A4: \"\n  <<\n  /Extra 1\n") +
                        "*End\n" + kAreas)},
        TextCase{"CustomSizesInsideAnOption",
                 Driver(Replaced(kSizes, "*CloseUI", kCustom + "*CloseUI") + kAreas)},
        // Ctrl-Z is dropped wherever it stands; a NUL ends its line.
        TextCase{"CtrlZ", Driver(Replaced(kSizes, "A4/A4",
                                          "A\x1a"
                                          "4/A4") +
                                 "\x1a\n*\x1a%\x1a" + std::string(300, '\x1a') + "\n" + kAreas)},
        TextCase{"Nul", Driver(Replaced(kSizes, "Letter\n", "A4" + std::string(1, '\0') + "x\n") +
                               kAreas)},
        TextCase{"HeaderOverTwoLines", Replaced(Driver(kSizes + kAreas), "\"4.3\"", "\"4.\n3\"")},
        TextCase{"LongValueLines", Driver(kSizes + "*Extra: \"" + std::string(240, 'x') + "\n" +
                                          std::string(240, 'y') + "\"\n" + kAreas)},
        TextCase{"WorksetStopsTheReading",
                 Driver(kSizes) + "*%APLWORKSET START\n" + kAreas + "*junk\n"},
        TextCase{"GoodFilter2",
                 Driver(kSizes + kAreas) +
                     "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"}),
    [](const auto& c) { return std::string(c.param.label); });

// The same test runs here, and it does not demand a refusal, only that both readers agree. Cases
// at a limit can therefore stand beside those past it, such as keywords of 40 and 41 letters, or
// groups opened in turn beside nested ones.
INSTANTIATE_TEST_SUITE_P(
    Refusals, HandMadeDriver,
    ::testing::Values(
        TextCase{"NotADriver", "not a driver\n"}, TextCase{"NotADriverNoBreak", "not a driver"},
        TextCase{"Empty", ""}, TextCase{"BlankFirstLine", "\n" + Driver(kSizes)},
        TextCase{"CommentFirst", "*% made by hand\n" + Driver(kSizes)},
        TextCase{"OldVersion", Replaced(Driver(kSizes), "\"4.3\"", "\"3.0\"")},
        TextCase{"AsteriskMissingLater", Driver(kSizes + "PageSize A4\n")},
        TextCase{"LineTooLong", Driver(kSizes + "*Extra: " + std::string(260, 'x') + "\n")},
        TextCase{"CommentTooLong", Driver(kSizes + "*% " + std::string(260, 'x') + "\n")},
        TextCase{"TooLongAfterBlanks",
                 Driver(kSizes + "\n\n*Extra: " + std::string(260, 'x') + "\n")},
        TextCase{"SlashInKeyword", Driver(kSizes + "*Page/Size A4: \"x\"\n")},
        TextCase{"KeywordTooLong", Driver(kSizes + "*" + std::string(41, 'K') + ": \"x\"\n")},
        TextCase{"KeywordAtTheLimit", Driver(kSizes + "*" + std::string(40, 'K') + ": \"x\"\n")},
        TextCase{"OptionTooLong", Driver(kSizes + "*Extra " + std::string(41, 'o') + ": \"x\"\n")},
        TextCase{"ByteInKeyword", Driver(kSizes + "*Gr\xf6\xdf"
                                                  "e: \"x\"\n")},
        TextCase{"ControlInTranslation", Driver(kSizes + "*Extra x/Bad\x01text: \"x\"\n")},
        TextCase{"NestedGroups",
                 Driver("*OpenGroup: General\n*OpenGroup: Other\n" + kSizes + kAreas)},
        TextCase{"GroupsInTurn", Driver("*OpenGroup: General\n*CloseGroup: General\n"
                                        "*OpenGroup: Other\n" +
                                        kSizes + "*CloseGroup: Other\n" + kAreas)},
        TextCase{"ShortOrderDependency",
                 Driver(Replaced(kSizes, "10 AnySetup *PageSize", "10 AnySetup"))},
        TextCase{"OneSidedConstraint", Driver(kSizes + "*UIConstraints: *PageSize\n")},
        TextCase{"UnknownParamType",
                 Driver(kSizes + kAreas + Replaced(kCustom, "5 int 0 3", "5 inch 0 3"))},
        TextCase{"ParamWithoutLimits",
                 Driver(kSizes + kAreas + Replaced(kCustom, "1 points 36 1080", "1 points 36"))},
        TextCase{"ParamTwice",
                 Driver(kSizes + kAreas + kCustom + "*ParamCustomPageSize width: 1 points 1 2\n")},
        TextCase{"BadJclOpenUI",
                 Driver(kSizes + "*JCLOpenUI *JCLTray/Tray: Pick\n*JCLCloseUI: *JCLTray\n")},
        TextCase{"NumberedPatchFile", Driver(kSizes + "*JobPatchFile 1: \"1: patch\"\n")},
        TextCase{"BadFilter2",
                 Driver(kSizes + kAreas) + "*cupsFilter2: \"application/pdf 0 -\"\n"}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace

#pragma GCC diagnostic pop
