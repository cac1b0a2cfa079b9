#pragma once
// The job-bytes baseline: a page of canvas calls written as small as a PDF
// of the same paths and ink readily gets. One Flate stream at the strongest
// level; lines chained into one path until the next MoveTo or Arc; arcs in
// cubic pieces just fine enough to stay within 0.02 dot of the ellipse;
// coordinates in dots to a hundredth, placed on the page by one matrix; the
// pen two dots wide with round ends and joins, in black.
#include "core/recordingcanvas.h"
#include "platform/pdf/pdfcanvas.h"

#include <QByteArray>

#include <vector>

namespace bench {

// The page's sheet, resolution, and printable area are as the program's.
QByteArray MinimalPdf(const platform::PdfPageSetup& page,
                      const std::vector<sheet::CanvasCall>& calls);

} // namespace bench
