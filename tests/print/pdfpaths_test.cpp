// The PDF path reader that the print tests read their pages with, on small
// PDF files written by hand: what each path operator, the graphics state and
// clipping give, what it must pass over, and where the page size comes from.
#include "tests/support/pdfpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::PdfPage;
using testing_support::PdfPath;
using testing_support::PdfPoint;
using testing_support::PdfSegment;
using testing_support::ReadPdfPaths;

// A PDF file with one page per content stream, its cross-reference table
// right, so that qpdf reads it without repair. The MediaBox stands in the
// page tree unless a page gives its own.
std::string MakePdf(const std::vector<std::string>& contents,
                    const std::string& treeMediaBox = "0 0 200 100",
                    const std::string& pageMediaBox = "") {
    std::vector<std::string> objects;
    const std::size_t pages = contents.size();
    std::string kids;
    for (std::size_t p = 0; p < pages; ++p)
        kids += std::to_string(3 + 2 * p) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                      " /MediaBox [" + treeMediaBox + "] >>");
    for (std::size_t p = 0; p < pages; ++p) {
        std::string page =
            "<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(4 + 2 * p) + " 0 R";
        if (!pageMediaBox.empty())
            page += " /MediaBox [" + pageMediaBox + "]";
        objects.push_back(page + " >>");
        objects.push_back("<< /Length " + std::to_string(contents[p].size()) + " >>\nstream\n" +
                          contents[p] + "\nendstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string number = std::to_string(offset);
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::vector<PdfPage> Read(const std::string& pdf) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString name = dir.filePath("hand.pdf");
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    file.close();
    return ReadPdfPaths(name.toStdString());
}

std::string Text(PdfPoint p) {
    std::ostringstream os;
    os << p.x << "," << p.y;
    return os.str();
}

// A path as one line: its segments, then what its graphics state says when
// that differs from PDF's initial state, then how it is painted.
std::string Describe(const PdfPath& path) {
    std::ostringstream os;
    for (const PdfSegment& s : path.segments) {
        switch (s.op) {
        case PdfSegment::Move:
            os << "m " << Text(s.p[0]) << " ";
            break;
        case PdfSegment::Line:
            os << "l " << Text(s.p[0]) << " ";
            break;
        case PdfSegment::Curve:
            os << "c " << Text(s.p[0]) << " " << Text(s.p[1]) << " " << Text(s.p[2]) << " ";
            break;
        case PdfSegment::Close:
            os << "h ";
            break;
        }
    }
    const testing_support::PdfMatrix& m = path.ctm;
    if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.e != 0 || m.f != 0)
        os << "cm " << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.e << " " << m.f
           << " ";
    if (path.lineWidth != 1)
        os << "w " << path.lineWidth << " ";
    if (path.lineCap != 0)
        os << "J " << path.lineCap << " ";
    if (path.lineJoin != 0)
        os << "j " << path.lineJoin << " ";
    const auto& rgb = path.strokeRgb;
    if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0)
        os << "RG " << rgb[0] << " " << rgb[1] << " " << rgb[2] << " ";
    os << (path.stroked ? (path.filled ? "B" : "S") : (path.filled ? "f" : "n"));
    return os.str();
}

std::vector<std::string> Describe(const std::vector<PdfPath>& paths) {
    std::vector<std::string> lines;
    for (const PdfPath& path : paths)
        lines.push_back(Describe(path));
    return lines;
}

struct ContentCase {
    const char* name;
    std::string content;
    std::vector<std::string> paths; // as Describe writes them
    std::vector<std::string> clips;
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.name;
}

class Content : public ::testing::TestWithParam<ContentCase> {};

TEST_P(Content, GivesThePathsAsPainted) {
    const ContentCase& c = GetParam();
    const std::vector<PdfPage> pages = Read(MakePdf({c.content}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Describe(pages[0].paths), c.paths);
    EXPECT_EQ(Describe(pages[0].clips), c.clips);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, Content,
    ::testing::Values(
        ContentCase{"LinesAndCurves",
                    "10 20 m 30 20 l 1 2 3 4 5 6 c 7 8 9 10 v 11 12 13 14 y h S",
                    {"m 10,20 l 30,20 c 1,2 3,4 5,6 c 5,6 7,8 9,10 c 11,12 13,14 13,14 h S"},
                    {}},
        // A rectangle comes as its four corners, counterclockwise from its
        // origin, and closed.
        ContentCase{"Rectangle", "5 6 10 20 re f", {"m 5,6 l 15,6 l 15,26 l 5,26 h f"}, {}},
        // "s" and "b" close the path first; "n" paints nothing.
        ContentCase{"PaintingOperators",
                    "0 0 m 1 1 l s 2 2 m 3 3 l b 4 4 m 5 5 l n 6 6 m 7 7 l B*",
                    {"m 0,0 l 1,1 h S", "m 2,2 l 3,3 h B", "m 6,6 l 7,7 B"},
                    {}},
        // Each cm goes before the transformation in force: scaling by 2 and
        // then moving by (10, 20) maps (1, 1) to (12, 22).
        ContentCase{"TransformationsConcatenate",
                    "1 0 0 1 10 20 cm 2 0 0 2 0 0 cm 0 0 m 1 1 l S",
                    {"m 0,0 l 1,1 cm 2 0 0 2 10 20 S"},
                    {}},
        // Q brings back the state that q saved: matrix, width, cap, join and
        // colour; an unbalanced Q changes nothing.
        ContentCase{"SaveAndRestore",
                    "0.5 G q 1 0 0 1 5 5 cm 4 w 1 J 2 j 1 0 0 RG 0 0 m 1 0 l S Q "
                    "0 0 m 2 0 l S Q 0 0 m 3 0 l S",
                    {"m 0,0 l 1,0 cm 1 0 0 1 5 5 w 4 J 1 j 2 RG 1 0 0 S",
                     "m 0,0 l 2,0 RG 0.5 0.5 0.5 S", "m 0,0 l 3,0 RG 0.5 0.5 0.5 S"},
                    {}},
        // CMYK becomes RGB; a pattern colour is not taken.
        ContentCase{"StrokeColours",
                    "0 1 1 0 K 0 0 m 1 0 l S 0 0 1 SC 0 0 m 2 0 l S /P1 SCN 0 0 m 3 0 l S",
                    {"m 0,0 l 1,0 RG 1 0 0 S", "m 0,0 l 2,0 RG 0 0 1 S", "m 0,0 l 3,0 RG 0 0 1 S"},
                    {}},
        // "W n" only clips; "W S" clips and strokes. The clip belongs to the
        // painting operator after W, not to later paths.
        ContentCase{"Clipping",
                    "0 0 100 50 re W n 1 1 m 2 2 l S 3 3 m 4 4 l W* S 5 5 m 6 6 l S",
                    {"m 1,1 l 2,2 S", "m 3,3 l 4,4 S", "m 5,5 l 6,6 S"},
                    {"m 0,0 l 100,0 l 100,50 l 0,50 h n", "m 3,3 l 4,4 S"}},
        // Text, strings (with brackets and escapes), hex strings, names,
        // arrays, dictionaries, comments and inline images hold numbers and
        // letters that are no path operators.
        ContentCase{"PassesOverWhatIsNoPath",
                    "BT /F1 12 Tf (1 2 m \\) 3 4 l (S)) Tj <31206d> Tj ET % 5 6 m S\n"
                    "[1 2 m] 0 d /Tag << /MCID 1 /D << /m 2 >> >> BDC EMC "
                    "BI /W 1 /H 1 /BPC 8 /CS /G ID 0 0 m 1 1 l S EI 7 8 m 9 10 l S",
                    {"m 7,8 l 9,10 S"},
                    {}},
        // A string or array left open holds the rest of the content.
        ContentCase{"UnterminatedString", "0 0 m 10 0 l S (1 2 m", {"m 0,0 l 10,0 S"}, {}},
        ContentCase{"UnterminatedArray", "0 0 m 10 0 l S [1 2", {"m 0,0 l 10,0 S"}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// A hex string left open holds the rest of its page's content: nothing after
// its "<" is a path, and the reading goes on with the next page. The page
// paints nothing before the "<", so a scan that started over at its top would
// loop with steady memory until the test's time ran out.
TEST(PdfPages, AnOpenHexStringEndsItsPage) {
    const std::vector<PdfPage> pages =
        Read(MakePdf({"0 0 m 10 0 l S", "0.5 G 0 0 m n <31206d 0 0 m 20 0 l S", "0 0 m 30 0 l S"}));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Describe(pages[0].paths), (std::vector<std::string>{"m 0,0 l 10,0 S"}));
    EXPECT_EQ(Describe(pages[1].paths), (std::vector<std::string>{}));
    EXPECT_EQ(Describe(pages[2].paths), (std::vector<std::string>{"m 0,0 l 30,0 S"}));
}

TEST(PdfPages, EachPageItsOwnPathsAndSize) {
    {
        SCOPED_TRACE("the MediaBox of the page tree");
        const std::vector<PdfPage> pages =
            Read(MakePdf({"0 0 m 1 0 l S", "0 0 m 2 0 l S 0 0 m 3 0 l S"}, "0 0 612 792"));
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(Describe(pages[0].paths), (std::vector<std::string>{"m 0,0 l 1,0 S"}));
        EXPECT_EQ(Describe(pages[1].paths),
                  (std::vector<std::string>{"m 0,0 l 2,0 S", "m 0,0 l 3,0 S"}));
        for (const PdfPage& page : pages) {
            EXPECT_EQ(page.width, 612);
            EXPECT_EQ(page.height, 792);
        }
    }
    {
        SCOPED_TRACE("the page's own MediaBox");
        const std::vector<PdfPage> pages =
            Read(MakePdf({"0 0 m 1 0 l S"}, "0 0 612 792", "10 20 310 420"));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width, 300);
        EXPECT_EQ(pages[0].height, 400);
    }
}

TEST(PdfPages, AFileThatIsNoPdfFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = QDir(dir.path()).filePath("missing.pdf").toStdString();
    EXPECT_THROW(ReadPdfPaths(missing), std::runtime_error);
    EXPECT_THROW(Read("no PDF at all\n"), std::runtime_error);
}

// Points and the line width in printer dots from the page's top-left corner,
// y downward, measured from an origin inside the page.
TEST(PdfPages, PathsInPrinterDots) {
    const std::vector<PdfPage> pages =
        Read(MakePdf({"1 0 0 1 72 0 cm 2 0 0 2 0 0 cm 3 w 0 396 m 36 360 l S"}, "0 0 612 792"));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].paths.size(), 1u);
    // 600 dots per inch: 600/72 dots a point; the origin 50 dots right and
    // 100 down.
    const PdfPath path =
        testing_support::InDots(pages[0].paths[0], pages[0].height, 600.0 / 72, 50, 100);
    // (0, 396) is 72 + 0 = 72 points right and 792 - 792 = 0 below the top;
    // (36, 360) is 144 right and 72 below.
    EXPECT_EQ(Describe(path), "m 550,-100 l 1150,500 w 50 S");
}

} // namespace
