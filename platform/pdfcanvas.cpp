#include "platform/pdfcanvas.h"

#include <QByteArrayList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPointsPerInch = 72;
// A coordinate is written to a hundredth of a dot, half of which is lost at
// most in each direction; what is left of 0.02 dot is the pieces' own share.
constexpr int kHundredths = 100;
constexpr double kPieceTolerance = 0.012;
constexpr double kLargestPiece = kPi / 2;
// How far the usual cubic piece of `angle` radians strays from its unit
// circle at most: 2/27 sin^6(angle/4) / cos^2(angle/4).
double PieceError(double angle) {
    const double s = std::sin(angle / 4), c = std::cos(angle / 4);
    return 2.0 / 27.0 * std::pow(s, 6) / (c * c);
}

// A number to a hundredth, as short as PDF allows: "12", "-3.5", "0.07".
void Append(QByteArray& out, double value) {
    long long n = std::llround(value * kHundredths);
    char text[32];
    char* end = text;
    if (n < 0) {
        *end++ = '-';
        n = -n;
    }
    end = std::to_chars(end, text + sizeof text, n / kHundredths).ptr;
    if (const int frac = static_cast<int>(n % kHundredths)) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + frac / 10);
        if (frac % 10)
            *end++ = static_cast<char>('0' + frac % 10);
    }
    out.append(text, end - text);
}

// A matrix's or colour's number, exact enough that a dot mapped through it
// back and forth stays where it was.
QByteArray Exact(double value) {
    return QByteArray::number(value, 'g', 15);
}

} // namespace

void PdfCanvas::Begin(const PdfPageSetup& page) {
    page_ = page;
    content_.clear();
    content_.reserve(1 << 16);
    const double scale = kPointsPerInch / page.dpi;
    // Dots from the printable area's corner, y downward, onto the sheet's
    // points from its bottom left; then the area clips what falls outside.
    content_ += Exact(scale) + " 0 0 " + Exact(-scale) + ' ' + Exact(page.originX * scale) + ' ' +
                Exact(page.sheetHeight - page.originY * scale) + " cm\n";
    const QByteArray w = QByteArray::number(page.areaWidth);
    const QByteArray h = QByteArray::number(page.areaHeight);
    content_ += "0 0 m " + w + " 0 l " + w + ' ' + h + " l 0 " + h + " l 0 0 l h W n\n1 J 1 j\n";
    open_ = true;
    inLines_ = false;
    penDirty_ = true;
}

void PdfCanvas::SetPen(Rgb color, int widthDots) {
    if (color == color_ && widthDots == width_)
        return;
    EndLines(); // the lines drawn so far keep the pen they were drawn with
    color_ = color;
    width_ = widthDots;
    penDirty_ = true;
}

void PdfCanvas::ApplyPen() {
    if (!penDirty_)
        return;
    content_ += QByteArray::number(width_) + " w ";
    for (const int shift : {16, 8, 0})
        content_ += Exact(static_cast<double>((color_ >> shift) & 0xff) / 255) + ' ';
    content_ += "RG\n";
    penDirty_ = false;
}

void PdfCanvas::Point(double x, double y) {
    Append(content_, x);
    content_ += ' ';
    Append(content_, y);
    content_ += ' ';
}

void PdfCanvas::EndLines() {
    if (inLines_)
        content_ += "S\n";
    inLines_ = false;
}

void PdfCanvas::MoveTo(int x, int y) {
    EndLines();
    curX_ = x;
    curY_ = y;
}

void PdfCanvas::LineTo(int x, int y) {
    if (open_) {
        if (!inLines_) {
            ApplyPen();
            Point(curX_, curY_);
            content_ += "m ";
            inLines_ = true;
        }
        Point(x, y);
        content_ += "l\n";
    }
    curX_ = x;
    curY_ = y;
}

void PdfCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!open_)
        return;
    EndLines();
    ApplyPen();
    // The ellipse by its parameter t: centre + (rx cos t, -ry sin t), t
    // growing counterclockwise on the page; a ray's angle phi crosses it
    // where tan t = (rx / ry) tan phi.
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    const double start = std::atan2(rx * (cy - y3), ry * (x3 - cx));
    double sweep = std::atan2(rx * (cy - y4), ry * (x4 - cx)) - start;
    if (sweep <= 0.0)
        sweep += 2 * kPi; // counterclockwise; equal rays give the whole ellipse
    const double radius = std::max(std::abs(rx), std::abs(ry));
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kLargestPiece - 1e-9)));
    while (radius * PieceError(sweep / pieces) > kPieceTolerance)
        ++pieces;
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t, double ahead) {
        // The point at t, moved `ahead` times its tangent.
        Point(cx + rx * std::cos(t) - ahead * rx * std::sin(t),
              cy - ry * std::sin(t) - ahead * ry * std::cos(t));
    };
    at(start, 0);
    content_ += "m\n";
    for (int i = 0; i < pieces; ++i) {
        const double ta = start + step * i;
        const double tb = i + 1 == pieces ? start + sweep : ta + step;
        at(ta, k);
        at(tb, -k);
        at(tb, 0);
        content_ += "c\n";
    }
    content_ += "S\n";
}

QByteArray PdfCanvas::Finish() {
    if (!open_)
        return QByteArray();
    EndLines();
    open_ = false;
    // qCompress puts the length in four bytes before the zlib stream. Level 5
    // packs the page about as tight as 9 does, in half the time.
    const QByteArray stream = qCompress(content_, 5).mid(4);
    content_.clear();
    const QByteArrayList objects = {
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + Exact(page_.sheetWidth) + ' ' +
            Exact(page_.sheetHeight) + "]/Resources<<>>/Contents 4 0 R>>",
        "<</Length " + QByteArray::number(stream.size()) + "/Filter/FlateDecode>>stream\n" +
            stream + "\nendstream"};
    QByteArray file = "%PDF-1.4\n";
    QByteArray xref =
        "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i) {
        xref += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const QByteArray xrefAt = QByteArray::number(file.size());
    return file + xref + "trailer\n<</Size " + QByteArray::number(objects.size() + 1) +
           "/Root 1 0 R>>\nstartxref\n" + xrefAt + "\n%%EOF\n";
}

} // namespace platform
