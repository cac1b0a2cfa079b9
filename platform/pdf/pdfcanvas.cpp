#include "platform/pdf/pdfcanvas.h"

#include "platform/pdf/arccurves.h"

#include <QByteArrayList>

#ifdef BRELLOC_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
// written at `end`; returns where it ends.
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

constexpr std::size_t kPointRoom = 50; // two numbers of at most 24 characters, and their blanks

// A point of two such numbers, each followed by a blank.
char* Point(char* end, CurvePoint p) {
    end = Write(end, p.x);
    *end++ = ' ';
    end = Write(end, p.y);
    *end++ = ' ';
    return end;
}

// A point in whole dots, each number followed by a blank.
char* WholePoint(char* end, int x, int y) {
    end = std::to_chars(end, end + 12, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, y).ptr;
    *end++ = ' ';
    return end;
}

// `words` (a literal) written at `end`; returns where they end.
template <std::size_t N> char* WordsOf(char* end, const char (&words)[N]) {
    std::memcpy(end, words, N - 1);
    return end + N - 1;
}

// A matrix's or colour's number, exact enough that a dot mapped through it
// back and forth stays where it was.
QByteArray Exact(double value) {
    return QByteArray::number(value, 'g', 15);
}

// The page's content as a zlib stream. Each tag's text repeats the last
// one's but for its translation, which even the fastest level finds whole:
// libdeflate at 1 packs the page as tight as at 5, in under half the time;
// zlib at 1 leaves it about a tenth larger than at 5, a few kilobytes
// either way.
QByteArray Compressed(const char* content, std::size_t size) {
    constexpr int kLevel = 1;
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
    QByteArray stream(
        static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), size)),
        Qt::Uninitialized);
    stream.resize(static_cast<qsizetype>(libdeflate_zlib_compress(
        compressor.get(), content, size, stream.data(), static_cast<std::size_t>(stream.size()))));
    return stream;
#else
    // qCompress puts the length in four bytes before the zlib stream.
    return qCompress(QByteArray::fromRawData(content, static_cast<qsizetype>(size)), kLevel).mid(4);
#endif
}

// At most as many arc shapes as a sheet draws (the rounded outline's two
// corners, the opening and the punch hole's two halves), and some to spare.
constexpr std::size_t kArcsKept = 8;
// Room for a line's or translation's operators: two whole numbers and a few
// words.
constexpr std::size_t kOperatorRoom = 64;

} // namespace

void PdfCanvas::Begin(const PdfPageSetup& page) {
    page_ = page;
    used_ = 0;
    const double scale = kPointsPerInch / page.dpi;
    // Dots from the printable area's corner, y downward, onto the sheet's
    // points from its bottom left; then the area clips what falls outside.
    const QByteArray w = QByteArray::number(page.areaWidth);
    const QByteArray h = QByteArray::number(page.areaHeight);
    const QByteArray start = Exact(scale) + " 0 0 " + Exact(-scale) + ' ' +
                             Exact(page.originX * scale) + ' ' +
                             Exact(page.sheetHeight - page.originY * scale) + " cm\n0 0 m " + w +
                             " 0 l " + w + ' ' + h + " l 0 " + h + " l 0 0 l h W n\n1 J 1 j\n";
    Append(start.constData(), static_cast<std::size_t>(start.size()));
    open_ = true;
    inLines_ = false;
    penDirty_ = true;
    placed_ = false;
    placeX_ = placeY_ = 0;
}

char* PdfCanvas::Room(std::size_t bytes) {
    if (content_.size() < used_ + bytes)
        content_.resize(std::max({content_.size() * 2, used_ + bytes, std::size_t{1} << 16}));
    return content_.data() + used_;
}

void PdfCanvas::Append(const char* text, std::size_t size) {
    std::memcpy(Room(size), text, size);
    used_ += size;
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
    EndPlacement(); // the pen is set outside, where the translation's end keeps it
    QByteArray pen = QByteArray::number(width_) + " w ";
    for (const int shift : {16, 8, 0})
        pen += Exact(static_cast<double>((color_ >> shift) & 0xff) / 255) + ' ';
    pen += "RG\n";
    Append(pen.constData(), static_cast<std::size_t>(pen.size()));
    penDirty_ = false;
}

void PdfCanvas::PlaceAt(int x, int y) {
    if (x == placeX_ && y == placeY_)
        return;
    EndPlacement();
    if (x == 0 && y == 0)
        return; // the page's own matrix places it
    // Whole dots, each translation from the page's own matrix: a reader
    // adds no error of one translation to the next.
    char* end = Room(kOperatorRoom);
    end = WordsOf(end, "q 1 0 0 1 ");
    end = std::to_chars(end, end + 12, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, y).ptr;
    end = WordsOf(end, " cm\n");
    Wrote(end);
    placed_ = true;
    placeX_ = x;
    placeY_ = y;
}

void PdfCanvas::EndPlacement() {
    if (placed_)
        Append("Q\n", 2);
    placed_ = false;
    placeX_ = placeY_ = 0;
}

void PdfCanvas::EndLines() {
    if (inLines_)
        Append("S\n", 2);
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
            char* end = Room(kOperatorRoom);
            end = WordsOf(WholePoint(end, curX_ - placeX_, curY_ - placeY_), "m ");
            Wrote(end);
            inLines_ = true;
        }
        char* end = Room(kOperatorRoom);
        end = WordsOf(WholePoint(end, x - placeX_, y - placeY_), "l\n");
        Wrote(end);
    }
    curX_ = x;
    curY_ = y;
}

const std::string& PdfCanvas::ArcPath(const ArcShape& shape) {
    for (const WrittenArc& arc : arcs_)
        if (arc.shape == shape)
            return arc.path;
    const auto& [w, h, x3, y3, x4, y4] = shape;
    const ArcCurves curves =
        CurvesOfArc(0, 0, w, h, x3, y3, x4, y4, kLargestPiece, kPieceTolerance);
    std::string path;
    char text[kPointRoom * 3 + 8];
    path.append(text, WordsOf(Point(text, curves.start), "m\n"));
    for (const CurvePiece& piece : curves.pieces) {
        char* end = Point(Point(Point(text, piece.control1), piece.control2), piece.end);
        path.append(text, WordsOf(end, "c\n"));
    }
    path += "S\n";
    if (arcs_.size() < kArcsKept) {
        arcs_.push_back({shape, std::move(path)});
        return arcs_.back().path;
    }
    WrittenArc& replaced = arcs_[nextArc_];
    nextArc_ = (nextArc_ + 1) % kArcsKept;
    replaced = {shape, std::move(path)};
    return replaced.path;
}

void PdfCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!open_)
        return;
    EndLines();
    ApplyPen();
    PlaceAt(x1, y1);
    const std::string& path = ArcPath({x2 - x1, y2 - y1, x3 - x1, y3 - y1, x4 - x1, y4 - y1});
    Append(path.data(), path.size());
}

QByteArray PdfCanvas::Finish() {
    if (!open_)
        return QByteArray();
    EndLines();
    EndPlacement();
    open_ = false;
    const QByteArray stream = Compressed(content_.data(), used_);
    used_ = 0;
    const QByteArray head =
        "<</Length " + QByteArray::number(stream.size()) + "/Filter/FlateDecode>>stream\n";
    const QByteArrayList objects = {
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + Exact(page_.sheetWidth) + ' ' +
            Exact(page_.sheetHeight) + "]/Resources<<>>/Contents 4 0 R>>"};
    constexpr int kObjects = 4; // the three above and the content stream
    // The file is put together in one buffer, the stream copied in once.
    QByteArray file;
    file.reserve(stream.size() + 1024);
    file += "%PDF-1.4\n";
    QByteArray xref = "xref\n0 " + QByteArray::number(kObjects + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < kObjects; ++i) {
        xref += QByteArray::number(file.size()).rightJustified(10, '0') + " 00000 n \n";
        file += QByteArray::number(i + 1) + " 0 obj\n";
        if (i < objects.size())
            file += objects[i];
        else
            file += head + stream + "\nendstream";
        file += "\nendobj\n";
    }
    const QByteArray xrefAt = QByteArray::number(file.size());
    file += xref + "trailer\n<</Size " + QByteArray::number(kObjects + 1) +
            "/Root 1 0 R>>\nstartxref\n" + xrefAt + "\n%%EOF\n";
    return file;
}

} // namespace platform
