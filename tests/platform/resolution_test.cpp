// The printer's resolution across: as a driver option's value the set-up
// dialog offers, and as the scheduler states its default.
#include "platform/cupsinfo.h"

#include <gtest/gtest.h>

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
    ipp_res_t units;
    int dpi;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultResolution : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultResolution, InDotsPerInch) {
    ipp_t* response = ippNew();
    ippAddResolution(response, IPP_TAG_PRINTER, "printer-resolution-default", GetParam().units,
                     GetParam().x, GetParam().y);
    EXPECT_EQ(platform::cups::DefaultResolutionX(response), GetParam().dpi);
    ippDelete(response);
}

TEST(DefaultResolution, UntoldIsZero) {
    ipp_t* response = ippNew();
    EXPECT_EQ(platform::cups::DefaultResolutionX(response), 0);
    ippDelete(response);
}

// A resolution per centimetre is turned into whole dots per inch, the
// fraction cut off as every division of the program does.
INSTANTIATE_TEST_SUITE_P(Units, DefaultResolution,
                         ::testing::Values(DefaultCase{"PerInch", 600, 600, IPP_RES_PER_INCH, 600},
                                           DefaultCase{"PerInchAcrossOnly", 600, 300,
                                                       IPP_RES_PER_INCH, 600},
                                           DefaultCase{"PerCm118", 118, 118, IPP_RES_PER_CM, 299},
                                           DefaultCase{"PerCm236", 236, 236, IPP_RES_PER_CM, 599},
                                           DefaultCase{"PerCm100", 100, 100, IPP_RES_PER_CM, 254}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
