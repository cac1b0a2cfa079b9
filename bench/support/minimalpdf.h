#pragma once
// The job-bytes baseline: a page of canvas calls written as small as a PDF
// of the same paths and ink readily gets. One Flate stream at the strongest
// level; lines chained into one path until the next MoveTo or Arc; arcs in
// cubic pieces just fine enough to stay within 0.02 dot of the ellipse;
// coordinates in dots to a hundredth, placed on the page by one matrix; the
// pen two dots wide with round ends and joins, in black.
#include "sheet/recordingcanvas.h"

#include <QByteArray>

#include <vector>

namespace bench {

struct MinimalPage {
    double sheetWidth = 0; // points
    double sheetHeight = 0;
    int dpi = 0;
    double originX = 0; // the printable area's corner, in dots from the sheet's
    double originY = 0;
    int areaWidth = 0; // dots: the clip
    int areaHeight = 0;
};

QByteArray MinimalPdf(const MinimalPage& page, const std::vector<sheet::CanvasCall>& calls);

} // namespace bench
