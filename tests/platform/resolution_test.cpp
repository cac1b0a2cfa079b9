// The printer's resolution across: as a driver option's value the set-up
// dialog offers, and as the scheduler states its default.
#include "platform/cupsinfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct ValueCase {
    std::string value;
    int dpi;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class ResolutionOf : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ResolutionOf, DriverValue) {
    EXPECT_EQ(platform::cups::ResolutionXOf(GetParam().value), GetParam().dpi);
}

INSTANTIATE_TEST_SUITE_P(Values, ResolutionOf,
                         ::testing::Values(ValueCase{"600dpi", 600}, ValueCase{"600x300dpi", 600},
                                           ValueCase{"300x600dpi", 300}, ValueCase{"dpi", 0},
                                           ValueCase{"", 0}),
                         [](const auto& test) {
                             std::string name =
                                 test.param.value.empty() ? "Empty" : test.param.value;
                             return "Value_" + name;
                         });

} // namespace

namespace {

// The scheduler's printer-resolution-default, in either unit IPP knows.
struct DefaultCase {
    const char* name;
    int x;
    int y;
    int units; // IPP's: 3 per inch, 4 per centimetre
    int dpi;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultResolution : public ::testing::TestWithParam<DefaultCase> {};

// The answer as the scheduler sends it, read back.
TEST_P(DefaultResolution, InDotsPerInch) {
    using namespace platform::cups;
    IppMessage sent;
    sent.Add(tag::kPrinter, tag::kResolution, "printer-resolution-default")
        .values.push_back(IppValue{GetParam().x, GetParam().y, GetParam().units, {}, 0});
    const std::optional<IppMessage> answer = IppMessage::Decode(sent.Encode());
    ASSERT_TRUE(answer);
    EXPECT_EQ(DefaultResolutionX(*answer), GetParam().dpi);
}

TEST(DefaultResolution, UntoldIsZero) {
    EXPECT_EQ(platform::cups::DefaultResolutionX(platform::cups::IppMessage()), 0);
}

// A resolution per centimetre is turned into whole dots per inch, the
// fraction cut off as every division of the program does.
INSTANTIATE_TEST_SUITE_P(Units, DefaultResolution,
                         ::testing::Values(DefaultCase{"PerInch", 600, 600, 3, 600},
                                           DefaultCase{"PerInchAcrossOnly", 600, 300, 3, 600},
                                           DefaultCase{"PerCm118", 118, 118, 4, 299},
                                           DefaultCase{"PerCm236", 236, 236, 4, 599},
                                           DefaultCase{"PerCm100", 100, 100, 4, 254}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
