// IPP messages on hand-made bytes: a scheduler's answer read value by value,
// a request written byte for byte, and cut or spoilt answers rejected
// without reading past their end.
#include "platform/ippmessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace platform::cups;

// Each number is cut to one byte, so 255 becomes the byte 0xff and a zero is kept as a real byte;
// anything above 255 would silently lose its upper bits.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes)
        out += static_cast<char>(b);
    return out;
}

// One attribute: tag, name, value, each length before its bytes.
std::string Attribute(int type, const std::string& name, const std::string& value) {
    // Lengths are two bytes, high byte first: "printer-name" has 12 characters and gives 0, 12.
    // The high byte is not masked, so a name or value must stay under 65536 bytes. An empty name
    // gives 0, 0, which marks a further value of the attribute before it.
    return Bytes({type, static_cast<int>(name.size()) >> 8, static_cast<int>(name.size()) & 255}) +
           name +
           Bytes({static_cast<int>(value.size()) >> 8, static_cast<int>(value.size()) & 255}) +
           value;
}

// An answer as the scheduler sends one for two printers.
std::string TwoPrinters() {
    // The head is version 2.0, status 0 and request number 7; the byte 1 then opens the operation
    // group. Each 4 opens a printer group, so the second one is what separates the two printers,
    // and 3 ends the attributes. The text after it stands for document data, which must not be
    // read as attributes.
    return Bytes({2, 0, 0, 0, 0, 0, 0, 7}) + Bytes({1}) +
           Attribute(0x47, "attributes-charset", "utf-8") +
           Attribute(0x48, "attributes-natural-language", "en") +
           Attribute(0x41, "status-message", "successful-ok") + Bytes({4}) +
           Attribute(0x42, "printer-name", "Letter300") +
           Attribute(0x23, "printer-type", Bytes({0, 2, 0, 4})) +
           Attribute(0x22, "printer-is-accepting-jobs", Bytes({1})) +
           Attribute(0x32, "printer-resolution-default", Bytes({0, 0, 2, 88, 0, 0, 1, 44, 3})) +
           Attribute(0x33, "copies-supported", Bytes({0, 0, 0, 1, 0, 0, 39, 15})) +
           Attribute(0x44, "media-supported", "na_letter_8.5x11in") +
           Attribute(0x44, "", "iso_a4_210x297mm") + Bytes({4}) +
           Attribute(0x42, "printer-name", "A4Margins600") + Bytes({3}) + "document bytes";
}

TEST(IppMessage, ReadsEveryValueOfAnAnswerInItsGroup) {
    const std::optional<IppMessage> answer = IppMessage::Decode(TwoPrinters());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);
    EXPECT_EQ(answer->requestId, 7);
    // Eleven attributes are written, but the second media-supported has no name and joins the one
    // before, which leaves ten. This must hold before the indexes below are used: 0 to 2 are the
    // operation group, 3 to 8 the first printer and 9 the second.
    ASSERT_EQ(answer->attributes.size(), 10u);
    const auto& a = answer->attributes;
    EXPECT_EQ(a[2].name, "status-message");
    EXPECT_EQ(a[2].group, tag::kOperation);
    EXPECT_EQ(a[2].values.at(0).text, "successful-ok");
    EXPECT_EQ(a[3].values.at(0).text, "Letter300");
    EXPECT_EQ(a[3].group, tag::kPrinter);
    EXPECT_EQ(a[4].type, tag::kEnum);
    // The four bytes 0, 2, 0, 4 are read high byte first, giving 0x20004.
    EXPECT_EQ(a[4].values.at(0).number, 0x20004);
    EXPECT_EQ(a[5].values.at(0).number, 1);
    // Nine bytes make three fields: 2 * 256 + 88 = 600 across, 1 * 256 + 44 = 300 down, and one
    // last byte for the units. A range fills number and upper in the same way, so 39 * 256 + 15 =
    // 9999 is its upper end.
    const IppValue& resolution = a[6].values.at(0);
    EXPECT_EQ(resolution.number, 600);
    EXPECT_EQ(resolution.upper, 300);
    EXPECT_EQ(resolution.units, 3);
    EXPECT_EQ(a[7].values.at(0).number, 1);
    EXPECT_EQ(a[7].values.at(0).upper, 9999);
    ASSERT_EQ(a[8].values.size(), 2u) << "a value without a name is one more of the one before";
    EXPECT_EQ(a[8].values[1].text, "iso_a4_210x297mm");
    EXPECT_EQ(a[9].values.at(0).text, "A4Margins600");
    EXPECT_EQ(a[3].groupNumber, a[8].groupNumber);
    EXPECT_NE(a[8].groupNumber, a[9].groupNumber) << "each printer is a group of its own";
    // Find returns a pointer to the message's own attribute, not to a copy, and the type has to
    // match as well as the name.
    EXPECT_EQ(answer->Find("printer-type", tag::kEnum), &a[4]);
    EXPECT_EQ(answer->Find("printer-type", tag::kKeyword), nullptr);
}

TEST(IppMessage, WritesARequestByteForByte) {
    // The constructor itself puts the charset and the language in the operation group; nothing
    // below adds them, yet the expected bytes begin with both.
    IppMessage request(op::kGetPrinterAttributes, 3, "de-de");
    request.AddText(tag::kOperation, tag::kUri, "printer-uri", "ipp://localhost/printers/Q");
    request.AddTexts(tag::kOperation, tag::kKeyword, "requested-attributes",
                     {"printer-name", "printer-type"});
    // 258 is 0x0102, so its bytes 0, 0, 1, 2 differ from each other where it counts and a swapped
    // byte order would show.
    request.AddNumber(tag::kJob, tag::kInteger, "copies", 258);
    request.AddNumber(tag::kJob, tag::kBoolean, "landscape", 1);
    // The fields are number, upper, units, text and type. 70000 is 0x11170, too large for two
    // bytes, so it checks that the upper end is written in full as 0, 1, 0x11, 0x70.
    request.Add(tag::kJob, tag::kRange, "page-ranges").values.push_back({2, 70000, 0, {}, 0});
    // A group's tag is written only where the group changes: 1 stands once before the operation
    // attributes, and 2 once before the three of the job. The second requested-attributes value
    // repeats its type tag but has an empty name.
    const std::string expected =
        Bytes({2, 0, 0, 0x0B, 0, 0, 0, 3, 1}) + Attribute(0x47, "attributes-charset", "utf-8") +
        Attribute(0x48, "attributes-natural-language", "de-de") +
        Attribute(0x45, "printer-uri", "ipp://localhost/printers/Q") +
        Attribute(0x44, "requested-attributes", "printer-name") +
        Attribute(0x44, "", "printer-type") + Bytes({2}) +
        Attribute(0x21, "copies", Bytes({0, 0, 1, 2})) + Attribute(0x22, "landscape", Bytes({1})) +
        Attribute(0x33, "page-ranges", Bytes({0, 0, 0, 2, 0, 1, 0x11, 0x70})) + Bytes({3});
    EXPECT_EQ(request.Encode(), expected);
}

// A collection's parts keep their own tags through writing and reading.
TEST(IppMessage, ACollectionKeepsItsPartsTags) {
    IppMessage message;
    IppAttribute& col = message.Add(tag::kJob, 0x34, "media-col");
    // A collection is kept flat, as a run of values: the opening tag 0x34, a part's name under
    // 0x4A, the part's value under its own tag, and the closing tag 0x37.
    col.values = {{0, 0, 0, {}, 0x34},
                  {0, 0, 0, "media-type", 0x4A},
                  {0, 0, 0, "plain", tag::kKeyword},
                  {0, 0, 0, {}, 0x37}};
    const std::optional<IppMessage> read = IppMessage::Decode(message.Encode());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Encode(), message.Encode());
    // The parts are written without attribute names, so reading must gather them into the one
    // attribute instead of making four.
    ASSERT_EQ(read->attributes.size(), 1u);
    EXPECT_EQ(read->attributes[0].values.at(2).type, tag::kKeyword);
}

TEST(IppMessage, ACutAnswerIsNoneAtEveryLength) {
    const std::string whole = TwoPrinters();
    // The end tag is the last byte before the document text, so the longest cut tried below lacks
    // nothing but that tag.
    const std::size_t end = whole.find("document bytes");
    for (std::size_t length = 0; length < end; ++length)
        EXPECT_FALSE(IppMessage::Decode(whole.substr(0, length))) << length << " bytes";
    // With the end tag in place the message is whole, even with no document data after it.
    EXPECT_TRUE(IppMessage::Decode(whole.substr(0, end)));
}

struct SpoiltCase {
    const char* label;
    std::string bytes;
};

// GoogleTest prints the parameter through this; without it a listing would show the raw bytes.
void PrintTo(const SpoiltCase& c, std::ostream* os) {
    *os << c.label;
}

class SpoiltAnswer : public ::testing::TestWithParam<SpoiltCase> {};

TEST_P(SpoiltAnswer, IsNone) {
    EXPECT_FALSE(IppMessage::Decode(GetParam().bytes));
}

// A valid head of eight bytes, so that each case built on it can fail only for what follows.
const std::string kHead = Bytes({2, 0, 0, 0, 0, 0, 0, 1});

// The first four cases give a value the wrong size for its type: an integer takes four bytes, a
// boolean one, a resolution nine and a range eight. The two overlong lengths claim 65535 bytes
// where two or one remain. The labels become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SpoiltAnswer,
    ::testing::Values(
        SpoiltCase{"IntegerOfThreeBytes",
                   kHead + Bytes({4}) + Attribute(0x21, "copies", Bytes({0, 0, 1})) + Bytes({3})},
        SpoiltCase{"BooleanOfTwoBytes",
                   kHead + Bytes({4}) + Attribute(0x22, "b", Bytes({0, 1})) + Bytes({3})},
        SpoiltCase{"ResolutionOfEightBytes",
                   kHead + Bytes({4}) + Attribute(0x32, "r", std::string(8, '\0')) + Bytes({3})},
        SpoiltCase{"RangeOfFourBytes",
                   kHead + Bytes({4}) + Attribute(0x33, "r", std::string(4, '\0')) + Bytes({3})},
        SpoiltCase{"ValueBeforeAnyGroup",
                   kHead + Attribute(0x42, "printer-name", "Q") + Bytes({3})},
        SpoiltCase{"NamelessValueFirst",
                   kHead + Bytes({4}) + Attribute(0x42, "", "Q") + Bytes({3})},
        SpoiltCase{"NameLongerThanTheAnswer", kHead + Bytes({4, 0x42, 0xff, 0xff, 'a', 3})},
        SpoiltCase{"ValueLongerThanTheAnswer", kHead + Bytes({4, 0x42, 0, 1, 'n', 0xff, 0xff, 3})},
        SpoiltCase{"NoEndTag", kHead + Bytes({4}) + Attribute(0x42, "printer-name", "Q")},
        SpoiltCase{"TooShortForAHead", Bytes({2, 0, 0})}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
