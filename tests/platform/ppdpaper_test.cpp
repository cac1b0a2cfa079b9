// A paper read from a driver's own text, as the drivers in the wild write
// it: translations, either case, CR LF lines, custom sizes in any unit.
#include "platform/ppdpaper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDriver = "*PPD-Adobe: \"4.3\"\r\n"
                            "*HWMargins: 12.24 18 12.24 9.5\r\n"
                            "*ImageableArea Letter/US Letter: \"17.28 18 594.72 774\"\r\n"
                            "*ImageableArea A4:\t\"10.0000004 40.3200005 564.76 821.84\"\r\n"
                            "*ImageableArea Odd/Odd: \"17,28 18 594,72 774\"\r\n"
                            "*ImageableArea Few/Few: \"18 18 594\"\r\n"
                            "*PaperDimension Letter/US Letter: \"612 792\"\r\n"
                            "*PaperDimension A4/A4: \"595 842\"\r\n"
                            "*PaperDimension Odd/Odd: \"612 792\"\r\n"
                            "*PaperDimension Few/Few: \"612 792\"\r\n"
                            "*PaperDimension Bare/Bare: \"612 792\"\r\n";

struct PaperCase {
    const char* label;
    const char* name;
    platform::PaperBox box;
};

void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << c.label;
}

class PaperInPpd : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperInPpd, IsTheDriversDecimals) {
    const platform::PaperBox got = platform::PaperInPpd(kDriver, GetParam().name);
    const platform::PaperBox& want = GetParam().box;
    EXPECT_DOUBLE_EQ(got.width, want.width);
    EXPECT_DOUBLE_EQ(got.length, want.length);
    EXPECT_DOUBLE_EQ(got.left, want.left);
    EXPECT_DOUBLE_EQ(got.bottom, want.bottom);
    EXPECT_DOUBLE_EQ(got.right, want.right);
    EXPECT_DOUBLE_EQ(got.top, want.top);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperInPpd,
    ::testing::Values(
        PaperCase{"Named", "Letter", {612, 792, 17.28, 18, 594.72, 774}},
        PaperCase{"OtherCase", "letter", {612, 792, 17.28, 18, 594.72, 774}},
        // Past a millionth of a point a figure is rounded.
        PaperCase{"SevenPlaces", "A4", {595, 842, 10, 40.320001, 564.76, 821.84}},
        // A custom size: the sheet from its name, the area from the margins.
        PaperCase{"CustomPoints", "Custom.300.5x400", {300.5, 400, 12.24, 18, 288.26, 390.5}},
        PaperCase{"CustomInches", "Custom.5x7in", {360, 504, 12.24, 18, 347.76, 494.5}},
        PaperCase{"CustomMillimetres", "Custom.254x127mm", {720, 360, 12.24, 18, 707.76, 350.5}},
        // What cannot be read is no paper to print on.
        PaperCase{"Commas", "Odd", {}}, PaperCase{"ThreeFigures", "Few", {}},
        PaperCase{"NoArea", "Bare", {}}, PaperCase{"Unknown", "Legal", {}},
        PaperCase{"CustomUnknownUnit", "Custom.5x7yd", {}}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
