// The resolution across of a driver option's value, as the set-up dialog
// offers it.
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
