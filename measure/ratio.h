#pragma once
// A fraction of a size as the design states it: an integer ratio, applied by
// forming the product first and then dividing, truncating toward zero. So
// 65/100 of W is (W x 65) div 100: neither W div 100 x 65 nor 0.65 W rounded.
// A position is added to the result, never before the division.
#include <cstdint>

namespace measure {

struct Ratio {
    int numerator;
    int denominator;

    constexpr int Of(int size) const { return size * numerator / denominator; }
    // For products that may pass 32 bits before their division.
    constexpr std::int64_t Of(std::int64_t size) const { return size * numerator / denominator; }
};

} // namespace measure
