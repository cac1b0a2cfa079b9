/*
 * Turns recorded canvas calls into a complete one-page PDF in memory. MinimalPdf writes a matrix,
 * a clip and the pen, then walks the calls once, joining lines into open paths and handing each
 * arc to Arc, which strokes it as cubic curves. The finished content is compressed and wrapped in
 * four objects, whose byte offsets are noted as they are appended. Coordinates stay in canvas dots
 * with y downwards, because the matrix alone converts them to points.
 */
#include "bench/support/minimalpdf.h"

#include <QByteArrayList>

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Rounding moves a point by at most 0.005 each way, 0.0071 diagonally, so the total stays below
// 0.0192 dot.
constexpr double kPieceError = 0.012; // dots, leaving room for the rounding to 0.01

// The shortest text for a hundredth: 12.5 gives "12.5", and 100 goes from "100.00" to "100." to
// "100". The point stops the loop before it reaches zeros of the whole part.
QByteArray Num(double v) {
    QByteArray text = QByteArray::number(std::round(v * 100) / 100, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

// The call holds the ellipse's box in a[0..3], then a start and an end point, which need only give
// directions from the centre. The arc runs counterclockwise as seen on the page.
void Arc(QByteArray& out, const sheet::CanvasCall& c) {
    const double cx = (c.a[0] + c.a[2]) / 2.0, cy = (c.a[1] + c.a[3]) / 2.0;
    const double rx = std::abs(c.a[2] - c.a[0]) / 2.0, ry = std::abs(c.a[3] - c.a[1]) / 2.0;
    // The ellipse parameter of a point, with both arguments multiplied by rx * ry so that a zero
    // radius divides nothing.
    auto parameter = [&](int px, int py) { return std::atan2(rx * (cy - py), ry * (px - cx)); };
    const double from = parameter(c.a[4], c.a[5]);
    double sweep = parameter(c.a[6], c.a[7]) - from;
    // Equal start and end points give 0 and so a whole ellipse; from top to right gives -90
    // degrees and so 270.
    if (sweep <= 0)
        sweep += 2 * kPi;
    int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2)));
    // How far a cubic strays from an arc of this angle, taken for the larger radius. For a full
    // circle of radius 100, four pieces stray 0.027 dot and five 0.007, so five are used.
    auto error = [&](double angle) {
        const double s = std::sin(angle / 4), k = std::cos(angle / 4);
        return std::max(rx, ry) * 2 / 27 * std::pow(s, 6) / (k * k);
    };
    while (error(sweep / pieces) > kPieceError)
        ++pieces;
    // k is the control points' distance along the tangent, about 0.552 for a quarter turn.
    const double step = sweep / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
    auto x = [&](double t) { return cx + rx * std::cos(t); };
    auto y = [&](double t) { return cy - ry * std::sin(t); };
    out += Num(x(from)) + ' ' + Num(y(from)) + " m\n";
    for (int i = 0; i < pieces; ++i) {
        // The last piece ends at exactly from + sweep, so step's rounding leaves no gap.
        const double a = from + i * step, b = i + 1 == pieces ? from + sweep : a + step;
        out += Num(x(a) - k * rx * std::sin(a)) + ' ' + Num(y(a) - k * ry * std::cos(a)) + ' ' +
               Num(x(b) + k * rx * std::sin(b)) + ' ' + Num(y(b) + k * ry * std::cos(b)) + ' ' +
               Num(x(b)) + ' ' + Num(y(b)) + " c\n";
    }
    out += "S\n";
}

} // namespace

QByteArray MinimalPdf(const platform::PdfPageSetup& page,
                      const std::vector<sheet::CanvasCall>& calls) {
    const double scale = 72.0 / page.dpi;
    const QByteArray w = QByteArray::number(page.areaWidth),
                     h = QByteArray::number(page.areaHeight);
    // The negative scale flips y. At 600 dpi with origin (150, 0) on a 792 point sheet the matrix
    // is 0.12 0 0 -0.12 18 792. The pen is set after it, so its width counts in dots.
    QByteArray content =
        QByteArray::number(scale, 'g', 12) + " 0 0 " + QByteArray::number(-scale, 'g', 12) + ' ' +
        QByteArray::number(page.originX * scale, 'g', 12) + ' ' +
        QByteArray::number(page.sheetHeight - page.originY * scale, 'g', 12) + " cm\n0 0 m " + w +
        " 0 l " + w + ' ' + h + " l 0 " + h + " l 0 0 l h W n\n2 w 1 J 1 j\n";
    int x = 0, y = 0;
    bool chained = false;
    for (const sheet::CanvasCall& c : calls) {
        // Anything but a LineTo ends the open path, which must be stroked before an arc starts its
        // own.
        if (c.op != sheet::CanvasCall::LineTo && chained) {
            content += "S\n";
            chained = false;
        }
        if (c.op == sheet::CanvasCall::Arc) {
            Arc(content, c);
            // An arc leaves x and y alone: a LineTo after it starts from the last MoveTo or LineTo
            // position.
            continue;
        }
        // A MoveTo writes nothing by itself; its point is written only once a line starts there.
        if (c.op == sheet::CanvasCall::LineTo && !chained) {
            content += QByteArray::number(x) + ' ' + QByteArray::number(y) + " m\n";
            chained = true;
        }
        x = c.a[0];
        y = c.a[1];
        if (c.op == sheet::CanvasCall::LineTo)
            content += QByteArray::number(x) + ' ' + QByteArray::number(y) + " l\n";
    }
    if (chained)
        content += "S\n";
    const QByteArray stream = qCompress(content, 9).mid(4); // the zlib stream without Qt's size

    // The order matters: object i + 1 is entry i, and the references 2 0 R, 3 0 R and 4 0 R rely
    // on it.
    QByteArrayList objects = {
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + QByteArray::number(page.sheetWidth) + ' ' +
            QByteArray::number(page.sheetHeight) + "]/Resources<<>>/Contents 4 0 R>>",
        "<</Length " + QByteArray::number(stream.size()) + "/Filter/FlateDecode>>stream\n" +
            stream + "\nendstream"};
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended; the first is 9, the header's length.
        // Padding keeps each entry at the 20 bytes the format demands.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<</Size 5/Root 1 0 R>>\nstartxref\n" + start + "\n%%EOF\n";
}

} // namespace bench
