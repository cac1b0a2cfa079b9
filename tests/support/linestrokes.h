#pragma once
// A job may draw the lines that follow each other from one MoveTo as one
// path. With round ends and round joins that is the very ink of one stroke
// per line, so the print tests read such a path as the lines it holds and
// keep checking every line against its LineTo.
#include "tests/support/pdfpaths.h"

namespace testing_support {

// `page` with each stroked run of lines of a round-ended, round-joined pen
// split into one path per line, from the end of the line before; every
// other path as it was.
PdfPage OneStrokePerLine(PdfPage page);

} // namespace testing_support
