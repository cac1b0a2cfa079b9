#pragma once
// Compares the paths of a printed page, read back from the captured job,
// with the canvas calls that drew it: every LineTo is one stroked path from
// the current position to its end, every Arc one stroked path along its
// ellipse from the start ray's crossing to the end ray's; MoveTo paints
// nothing. Points are compared in printer dots, as the job writes them.
#include "core/recordingcanvas.h"
#include "tests/support/pdfpaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace print_tests {

// Success when `page` holds exactly the strokes of `calls`, in order.
::testing::AssertionResult PageDrawsCalls(const testing_support::PdfPage& page,
                                          const std::vector<sheet::CanvasCall>& calls);

} // namespace print_tests
