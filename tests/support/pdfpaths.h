#pragma once
// Reads back the paths drawn on the pages of a PDF file, such as Qt's PDF
// writer or a print job captured from CUPS makes, so that tests can compare
// what reached the page with the drawing calls that made it.
//
// The file is first rewritten by qpdf (--qdf --object-streams=disable, which
// must be installed) so that every page's content streams are plain text;
// then each page's painting operators are followed with their graphics state.
// Text, images and form XObjects are skipped.
#include <array>
#include <string>
#include <vector>

namespace testing_support {

struct PdfPoint {
    double x = 0;
    double y = 0;
};

// A PDF transformation [a b c d e f]: (x, y) -> (a x + c y + e, b x + d y + f).
struct PdfMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    PdfPoint Map(PdfPoint p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transformation followed by `outer` (PDF's "cm" makes m.Then(ctm)).
    PdfMatrix Then(const PdfMatrix& outer) const;
};

struct PdfSegment {
    enum Op { Move, Line, Curve, Close };
    Op op = Move;
    // Move and Line: p[0]. Curve: the two control points, then the end in p[2].
    std::array<PdfPoint, 3> p{};
    PdfPoint End() const { return op == Curve ? p[2] : p[0]; }
};

// One painted path, its points as written (in the user space of `ctm`).
struct PdfPath {
    std::vector<PdfSegment> segments;  // a rectangle ("re") comes as m, l, l, l, h
    PdfMatrix ctm;                     // the transformation in force when painted
    double lineWidth = 1;              // in user space units
    int lineCap = 0;                   // 0 butt, 1 round, 2 projecting square
    int lineJoin = 0;                  // 0 miter, 1 round, 2 bevel
    std::array<double, 3> strokeRgb{}; // from RG, or SC/SCN with three operands, or G
    bool stroked = false;
    bool filled = false;
};

struct PdfPage {
    double width = 0; // the MediaBox, in points
    double height = 0;
    std::vector<PdfPath> paths; // in the order painted
    // The clipping paths (W or W* before the painting operator), in order.
    // Those that also paint are in `paths` as well (`stroked` and `filled`
    // tell); those that paint nothing ("W n") are only here.
    std::vector<PdfPath> clips;
};

// The path in printer dots, `dotsPerPoint` to a point, measured from the
// point (originX, originY) dots right of and below the top-left corner of a
// page `pageHeight` points high, y downward: its points mapped through its
// transformation, its line width scaled alike, and its `ctm` the identity.
PdfPath InDots(PdfPath path, double pageHeight, double dotsPerPoint, double originX,
               double originY);

// Every page of the file, in order. Throws std::runtime_error when qpdf
// fails or the file holds no page.
std::vector<PdfPage> ReadPdfPaths(const std::string& pdfFile);

} // namespace testing_support
