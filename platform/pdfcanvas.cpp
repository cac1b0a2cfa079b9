#include "platform/pdfcanvas.h"

#include "platform/arccurves.h"

#include <QByteArrayList>

#ifdef BRELLOC_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPointsPerInch = 72;
// A coordinate is written to a hundredth of a dot, half of which is lost at
// most in each direction; what is left of 0.02 dot is the pieces' own share.
constexpr int kHundredths = 100;
constexpr double kPieceTolerance = 0.012;
constexpr double kLargestPiece = kPi / 2;

// A number to a hundredth, as short as PDF allows ("12", "-3.5", "0.07"),
// written at `end`; returns where it ends. A page holds tens of thousands of
// them, so they are written into a buffer and appended to the page at once.
char* Write(char* end, double value) {
    long long n = std::llround(value * kHundredths);
    if (n < 0) {
        *end++ = '-';
        n = -n;
    }
    end = std::to_chars(end, end + 20, n / kHundredths).ptr;
    if (const int frac = static_cast<int>(n % kHundredths)) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + frac / 10);
        if (frac % 10)
            *end++ = static_cast<char>('0' + frac % 10);
    }
    return end;
}

// A matrix's or colour's number, exact enough that a dot mapped through it
// back and forth stays where it was.
QByteArray Exact(double value) {
    return QByteArray::number(value, 'g', 15);
}

// The page's content as a zlib stream. At level 5 zlib packs the page about
// as tight as at its highest levels, in half their time; libdeflate at 5
// packs it tighter still, in about half the time zlib takes.
QByteArray Compressed(const QByteArray& content) {
    constexpr int kLevel = 5;
#ifdef BRELLOC_HAVE_LIBDEFLATE
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    // Made for each page, so that its tables are not held between prints;
    // making it costs little beside the compressing.
    const std::unique_ptr<libdeflate_compressor, Free> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor)
        throw std::bad_alloc();
    const auto size = static_cast<std::size_t>(content.size());
    QByteArray stream(
        static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), size)),
        Qt::Uninitialized);
    stream.resize(static_cast<qsizetype>(
        libdeflate_zlib_compress(compressor.get(), content.constData(), size, stream.data(),
                                 static_cast<std::size_t>(stream.size()))));
    return stream;
#else
    // qCompress puts the length in four bytes before the zlib stream.
    return qCompress(content, kLevel).mid(4);
#endif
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
    char text[64]; // two numbers of at most 24 characters, and their blanks
    char* end = Write(text, x);
    *end++ = ' ';
    end = Write(end, y);
    *end++ = ' ';
    content_.append(text, end - text);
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
    const ArcCurves curves =
        CurvesOfArc(x1, y1, x2, y2, x3, y3, x4, y4, kLargestPiece, kPieceTolerance);
    Point(curves.start.x, curves.start.y);
    content_ += "m\n";
    for (const CurvePiece& piece : curves.pieces) {
        Point(piece.control1.x, piece.control1.y);
        Point(piece.control2.x, piece.control2.y);
        Point(piece.end.x, piece.end.y);
        content_ += "c\n";
    }
    content_ += "S\n";
}

QByteArray PdfCanvas::Finish() {
    if (!open_)
        return QByteArray();
    EndLines();
    open_ = false;
    const QByteArray stream = Compressed(content_);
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
