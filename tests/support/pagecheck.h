#pragma once
// Compares the paths of a drawn page, read back from its PDF in printer dots,
// with the canvas calls that drew it: every LineTo is one stroked path from
// the current position to its end, every Arc one stroked run of curves along
// its ellipse from the start ray's crossing counterclockwise to the end
// ray's; MoveTo paints nothing.
#include "core/recordingcanvas.h"
#include "tests/support/pdfpaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testing_support {

// A line's ends may stray this far, in dots: by default none at all, as the
// PDF states whole dots exactly where its unit is one dot; a writer that
// scales the dots into points with nine digits needs a hundredth of a dot.
constexpr double kExactLines = 1e-6;

// Success when `page` holds exactly the strokes of `calls`, in order.
::testing::AssertionResult PageDrawsCalls(const PdfPage& page,
                                          const std::vector<sheet::CanvasCall>& calls,
                                          double lineTolerance = kExactLines);

// Expects `path` stroked with the canvases' pen: two dots wide, round ends
// and joins, in `rgb` (0xRRGGBB), each figure within `tolerance`.
void ExpectTwoDotPen(const PdfPath& path, std::uint32_t rgb, double tolerance);

} // namespace testing_support
