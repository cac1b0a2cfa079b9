#pragma once
// Reads back a job captured by the private CUPS: a PDF as Qt wrote it,
// opened with qpdf (uncompressed) and its one content stream followed
// through its transformations, so that paths come out in the page's points
// measured from its top-left corner.
#include <QPointF>

#include <string>
#include <vector>

namespace testing_support {

struct CapturedPath {
    std::vector<QPointF> points; // every point of the path, in points from the top-left
    bool clip = false;           // a clipping path (W n) rather than a stroke (S)
    double lineWidth = 0;        // the stroke's width in points
    std::string color;           // the stroke colour's operands, as "r g b"
};

struct CapturedPdf {
    int pages = 0;
    double mediaWidth = 0; // the first page's MediaBox, in points
    double mediaHeight = 0;
    std::vector<CapturedPath> paths; // of the first page, in order
};

// Throws std::runtime_error when qpdf cannot read the bytes.
CapturedPdf ReadCapturedPdf(const std::string& pdf);

} // namespace testing_support
