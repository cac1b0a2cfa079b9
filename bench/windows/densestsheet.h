#pragma once
// The sheet the print benchmarks print: the densest, the narrowest tag in
// "Oval/Circle", with both marks as the window starts with them.
#include "sheet/outlines.h"

namespace bench {

inline constexpr int kDensestWidthSteps = 8;
inline constexpr sheet::Kind kDensestKind = sheet::Kind::Oval;

} // namespace bench
