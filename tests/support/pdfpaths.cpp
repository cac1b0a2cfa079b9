/*
 * Turns a PDF into lists of painted and clipping paths. ReadPdfPaths has qpdf rewrite the file as
 * plain text, finds the pages and their boxes by qpdf's comment marks, then feeds each content
 * stream to the reader of its page. A reader gathers operands until an operator uses them, keeps
 * the graphics state, and stores a path when a painting operator ends it. The points stay in user
 * space with the matrix beside them; InDots is the separate step that turns them into printer
 * dots.
 */
#include "tests/support/pdfpaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace testing_support {

// The order matters: doubling and then moving by 10 takes x = 3 to 16, while moving first and then
// doubling takes it to 26.
PdfMatrix PdfMatrix::Then(const PdfMatrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,       c * o.a + d * o.c,
            c * o.b + d * o.d, e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f};
}

namespace {

// The file with every stream decoded and every object on its own, as text.
std::string PlainPdf(const std::string& pdfFile) {
    // The folder and the rewritten file go when this function returns, so the text is read into
    // memory before that.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for qpdf");
    const QString out = dir.filePath("plain.pdf");
    QProcess qpdf;
    qpdf.start("qpdf", {"--qdf", "--object-streams=disable", QString::fromStdString(pdfFile), out});
    qpdf.waitForFinished(-1);
    // qpdf exits with 3 when it could mend the file after warnings.
    if (qpdf.exitStatus() != QProcess::NormalExit || (qpdf.exitCode() != 0 && qpdf.exitCode() != 3))
        throw std::runtime_error("qpdf could not read " + pdfFile + ": " +
                                 qpdf.readAllStandardError().toStdString());
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("qpdf wrote no file for " + pdfFile);
    return file.readAll().toStdString();
}

bool IsDelimiter(char ch) {
    return std::string("()<>[]{}/%").find(ch) != std::string::npos;
}
bool IsSpace(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0 || ch == '\0';
}

// Follows the operators of one page's content, path by path.
class ContentReader {
  public:
    explicit ContentReader(PdfPage& page) : paths_(page.paths), clips_(page.clips) {}

    // Operands, graphics state and an unfinished path are members, so a second call carries on
    // where the first stopped, as a page split over several streams needs. A skipper that finds no
    // end returns npos, which ends the loop.
    void Read(const std::string& s) {
        std::size_t i = 0;
        while (i < s.size()) {
            const char ch = s[i];
            if (IsSpace(ch)) {
                ++i;
            } else if (ch == '%') {
                // Stops on the line break itself, which the next round skips as white space.
                i = s.find('\n', i);
            } else if (ch == '(') {
                i = SkipString(s, i);
                // A value that is no number still takes its place as NaN, so operands counted from
                // the end keep their positions.
                operands_.push_back(kNotANumber);
            } else if (ch == '<' && i + 1 < s.size() && s[i + 1] == '<') {
                i = SkipNested(s, i, "<<", ">>");
                operands_.push_back(kNotANumber);
            } else if (ch == '<') {
                // A hex string left open holds the rest of the content.
                i = s.find('>', i);
                if (i != std::string::npos)
                    ++i;
                operands_.push_back(kNotANumber);
            } else if (ch == '[') {
                i = SkipNested(s, i, "[", "]");
                operands_.push_back(kNotANumber);
            } else if (ch == '/') {
                i = EndOfWord(s, i + 1);
                operands_.push_back(kNotANumber);
            } else {
                // The search starts one past ch, so a stray delimiter such as ] is taken into a
                // word and the loop still moves on.
                const std::size_t end = EndOfWord(s, i + 1);
                const std::string word = s.substr(i, end - i);
                i = end;
                char* stop = nullptr;
                const double value = std::strtod(word.c_str(), &stop);
                // A word is a number only if strtod uses all of it: "12" goes to the operands,
                // while "f*" stops at its first character and is run as an operator.
                if (stop && *stop == '\0' && !word.empty())
                    operands_.push_back(value);
                else if (word == "BI")
                    i = SkipInlineImage(s, i);
                else
                    Operator(word);
            }
            if (i == std::string::npos)
                break;
        }
    }

  private:
    static constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

    struct State {
        PdfMatrix ctm;
        double lineWidth = 1;
        int lineCap = 0;
        int lineJoin = 0;
        std::array<double, 3> strokeRgb{};
    };

    static std::size_t EndOfWord(const std::string& s, std::size_t i) {
        while (i < s.size() && !IsSpace(s[i]) && !IsDelimiter(s[i]))
            ++i;
        return i;
    }
    static std::size_t SkipString(const std::string& s, std::size_t i) {
        int depth = 0;
        for (; i < s.size(); ++i) {
            // Steps over the escaped character as well, so \( and \) do not change the depth.
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '(')
                ++depth;
            else if (s[i] == ')' && --depth == 0)
                return i + 1;
        }
        return std::string::npos;
    }
    static std::size_t SkipNested(const std::string& s, std::size_t i, const std::string& open,
                                  const std::string& close) {
        int depth = 0;
        while (i < s.size()) {
            // Strings are passed over whole, so a bracket inside one does not count: in "[(])]"
            // the first ] belongs to the string and the array ends at the second.
            if (s[i] == '(') {
                i = SkipString(s, i);
                if (i == std::string::npos)
                    return i;
            } else if (s.compare(i, open.size(), open) == 0) {
                ++depth;
                i += open.size();
            } else if (s.compare(i, close.size(), close) == 0) {
                i += close.size();
                if (--depth == 0)
                    return i;
            } else {
                ++i;
            }
        }
        return std::string::npos;
    }
    // The end of `word` standing between white space at or after `i`.
    static std::size_t EndOfSpacedWord(const std::string& s, const std::string& word,
                                       std::size_t i) {
        for (i = s.find(word, i); i != std::string::npos; i = s.find(word, i + 1)) {
            const std::size_t end = i + word.size();
            // Both neighbours must be white space, or the end of the text, so the same letters
            // inside a longer run of data do not match.
            if (i > 0 && IsSpace(s[i - 1]) && (end >= s.size() || IsSpace(s[end])))
                return end;
        }
        return i;
    }
    // The image's data, from after "ID" to "EI", may look like anything.
    static std::size_t SkipInlineImage(const std::string& s, std::size_t i) {
        // ID is looked for first, so that an EI among the image's settings is not taken for the
        // end of its data.
        i = EndOfSpacedWord(s, "ID", i);
        return i == std::string::npos ? i : EndOfSpacedWord(s, "EI", i);
    }

    // Counts back from the last operand, which is Arg(1). For "10 20 m", Arg(2) is 10 and Arg(1)
    // is 20, so Point(2) is (10, 20). There is no range check here: callers make sure with Has or
    // an equal count first.
    double Arg(std::size_t fromEnd) const { return operands_[operands_.size() - fromEnd]; }
    PdfPoint Point(std::size_t fromEnd) const { return {Arg(fromEnd), Arg(fromEnd - 1)}; }
    bool Has(std::size_t n) const { return operands_.size() >= n; }

    // Keeps the current point for the "v" operator and the subpath's start for "h". A Close is
    // given start_ as its point, so the current point goes back there.
    void Add(PdfSegment::Op op, PdfPoint a, PdfPoint b = {}, PdfPoint c = {}) {
        PdfSegment seg;
        seg.op = op;
        seg.p = {a, b, c};
        segments_.push_back(seg);
        current_ = seg.End();
        if (op == PdfSegment::Move)
            start_ = current_;
    }

    // Ends the path under construction. Matrix, pen and colour are those in force now, not those
    // at the time the segments were added. A path that neither paints nor clips is dropped.
    void Paint(bool stroke, bool fill) {
        if (stroke || fill || clipping_) {
            PdfPath path;
            path.segments = std::move(segments_);
            path.ctm = state_.ctm;
            path.lineWidth = state_.lineWidth;
            path.lineCap = state_.lineCap;
            path.lineJoin = state_.lineJoin;
            path.strokeRgb = state_.strokeRgb;
            path.stroked = stroke;
            path.filled = fill;
            // Copied here before the move below empties it, as a path may both clip and paint.
            if (clipping_)
                clips_.push_back(path);
            if (stroke || fill)
                paths_.push_back(std::move(path));
        }
        segments_.clear();
        clipping_ = false;
    }

    // Sets the stroke colour as RGB from the last `count` operands; a count that fits no case
    // leaves it as it was. For CMYK, "0 1 1 0 K" gives (1, 0, 0), since each part is one minus its
    // ink, times one minus black.
    void Colour(std::size_t count) {
        if (count >= 4 && Has(4)) { // CMYK
            const double k = Arg(1);
            state_.strokeRgb = {(1 - Arg(4)) * (1 - k), (1 - Arg(3)) * (1 - k),
                                (1 - Arg(2)) * (1 - k)};
        } else if (count == 3 && Has(3)) {
            state_.strokeRgb = {Arg(3), Arg(2), Arg(1)};
        } else if (count == 1 && Has(1)) {
            state_.strokeRgb = {Arg(1), Arg(1), Arg(1)};
        }
    }

    // Operands of SC/SCN up to a pattern name: only plain colours are taken.
    std::size_t NumericOperands() const {
        // Counts back from the last operand to the nearest NaN, so a name at the very end gives 0.
        std::size_t n = 0;
        while (n < operands_.size() && !std::isnan(Arg(n + 1)))
            ++n;
        return n;
    }

    void Operator(const std::string& op) {
        // q saves the whole state, matrix and pen alike. A Q with nothing saved is ignored. An
        // operator with too few operands does nothing beyond clearing them.
        if (op == "q") {
            saved_.push_back(state_);
        } else if (op == "Q") {
            if (!saved_.empty()) {
                state_ = saved_.back();
                saved_.pop_back();
            }
        } else if (op == "cm" && Has(6)) {
            // The new matrix applies first and the old one after it, so nested transformations
            // work from the inside out.
            const PdfMatrix m{Arg(6), Arg(5), Arg(4), Arg(3), Arg(2), Arg(1)};
            state_.ctm = m.Then(state_.ctm);
        } else if (op == "w" && Has(1)) {
            state_.lineWidth = Arg(1);
        } else if (op == "J" && Has(1)) {
            state_.lineCap = static_cast<int>(Arg(1));
        } else if (op == "j" && Has(1)) {
            state_.lineJoin = static_cast<int>(Arg(1));
        } else if (op == "RG") {
            Colour(3);
        } else if (op == "G") {
            Colour(1);
        } else if (op == "K") {
            Colour(4);
        } else if (op == "SC" || op == "SCN") {
            // For "/P1 SCN" the counts differ, 0 against 1, so Colour gets 0 and the colour stays;
            // for "0 0 1 SCN" both are 3.
            Colour(NumericOperands() == operands_.size() ? operands_.size() : 0);
        } else if (op == "m" && Has(2)) {
            Add(PdfSegment::Move, Point(2));
        } else if (op == "l" && Has(2)) {
            Add(PdfSegment::Line, Point(2));
        } else if (op == "c" && Has(6)) {
            Add(PdfSegment::Curve, Point(6), Point(4), Point(2));
        } else if (op == "v" && Has(4)) {
            // "v" leaves out the first control point, which is the current point; "y" leaves out
            // the second, which is the end point.
            Add(PdfSegment::Curve, current_, Point(4), Point(2));
        } else if (op == "y" && Has(4)) {
            Add(PdfSegment::Curve, Point(4), Point(2), Point(2));
        } else if (op == "h") {
            Add(PdfSegment::Close, start_);
        } else if (op == "re" && Has(4)) {
            const PdfPoint o = Point(4);
            const double w = Arg(2), h = Arg(1);
            Add(PdfSegment::Move, o);
            Add(PdfSegment::Line, {o.x + w, o.y});
            Add(PdfSegment::Line, {o.x + w, o.y + h});
            Add(PdfSegment::Line, {o.x, o.y + h});
            Add(PdfSegment::Close, o);
        } else if (op == "S") {
            Paint(true, false);
        } else if (op == "s") {
            Add(PdfSegment::Close, start_);
            Paint(true, false);
        } else if (op == "f" || op == "F" || op == "f*") {
            Paint(false, true);
        } else if (op == "B" || op == "B*") {
            Paint(true, true);
        } else if (op == "b" || op == "b*") {
            Add(PdfSegment::Close, start_);
            Paint(true, true);
        } else if (op == "n") {
            Paint(false, false);
        } else if (op == "W" || op == "W*") {
            clipping_ = true; // the clip is set by the painting operator that follows
        }
        // Cleared after unknown operators too, such as those for text, so their operands cannot be
        // counted with the next operator's.
        operands_.clear();
    }

    std::vector<PdfPath>& paths_;
    std::vector<PdfPath>& clips_;
    bool clipping_ = false; // W or W* since the last painting operator
    std::vector<double> operands_;
    std::vector<PdfSegment> segments_;
    PdfPoint current_;
    PdfPoint start_;
    State state_;
    std::vector<State> saved_;
};

// The four numbers of the first "/MediaBox [ ... ]" at or after `from`.
void ReadMediaBox(const std::string& text, std::size_t from, PdfPage& page) {
    // Without a box the page keeps its width of 0, which ReadPdfPaths takes as the sign to look
    // elsewhere.
    const std::size_t at = text.find("/MediaBox", from);
    if (at == std::string::npos)
        return;
    const char* p = text.c_str() + text.find('[', at) + 1;
    double box[4] = {};
    // Each strtod moves p past the number it read. "[10 10 110 210]" gives a width of 100 and a
    // height of 200.
    for (double& v : box)
        v = std::strtod(p, const_cast<char**>(&p));
    page.width = box[2] - box[0];
    page.height = box[3] - box[1];
}

} // namespace

PdfPath InDots(PdfPath path, double pageHeight, double dotsPerPoint, double originX,
               double originY) {
    // Flips y, as PDF counts upward from the bottom. With an identity matrix, a height of 842, 2
    // dots to a point and an origin of (10, 10), the point (100, 792) becomes (190, 90).
    auto toDots = [&](PdfPoint p) {
        const PdfPoint pt = path.ctm.Map(p);
        return PdfPoint{pt.x * dotsPerPoint - originX,
                        (pageHeight - pt.y) * dotsPerPoint - originY};
    };
    // The length of a unit step along x after mapping is the scale of the width; taking the
    // difference cancels the origin. A matrix that halves, at 4 dots to a point, turns a width of
    // 3 into 6.
    const PdfPoint o = toDots({0, 0}), u = toDots({1, 0});
    path.lineWidth *= std::hypot(u.x - o.x, u.y - o.y);
    for (PdfSegment& s : path.segments)
        for (PdfPoint& p : s.p)
            p = toDots(p);
    path.ctm = {};
    return path;
}

std::vector<PdfPage> ReadPdfPaths(const std::string& pdfFile) {
    const std::string text = PlainPdf(pdfFile);
    std::vector<PdfPage> pages;
    for (std::size_t at = text.find("\n%% Page "); at != std::string::npos;
         at = text.find("\n%% Page ", at + 1)) {
        pages.emplace_back();
        ReadMediaBox(text, at, pages.back());
        if (pages.back().width == 0)
            ReadMediaBox(text, 0, pages.back()); // inherited from the page tree
    }
    if (pages.empty())
        throw std::runtime_error("no page in " + pdfFile);
    // Every content stream is marked with the number of its page.
    const std::string mark = "\n%% Contents for page ";
    // The readers hold references into the elements of pages, so they are made only once pages has
    // stopped growing.
    std::vector<ContentReader> readers;
    for (PdfPage& page : pages)
        readers.emplace_back(page);
    // Streams marked with the same number go to the same reader in file order, so state set in one
    // holds in the next.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const std::size_t number = std::strtoul(text.c_str() + at + mark.size(), nullptr, 10);
        const std::size_t begin = text.find("stream\n", at);
        const std::size_t end = text.find("endstream", begin);
        if (number < 1 || number > pages.size() || begin == std::string::npos ||
            end == std::string::npos)
            throw std::runtime_error("unreadable content stream in " + pdfFile);
        // Page numbers start at 1, the vector at 0; 7 is the length of "stream\n".
        readers[number - 1].Read(text.substr(begin + 7, end - begin - 7));
    }
    return pages;
}

} // namespace testing_support
