/*
 * Turns the bytes of a captured PDF into a page count, a sheet size and a list of paths.
 * ReadCapturedPdf has qpdf rewrite the file as plain text, finds the first page and its content
 * stream by patterns that fit qpdf's layout, and passes the stream to Follow. Follow runs the
 * drawing operators with a small graphics state and adds a path when one is stroked or ended. A
 * missing page, object or stream throws std::runtime_error.
 */
#include "capturedpdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTransform>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

QString Uncompressed(const std::string& pdf) {
    QTemporaryFile in;
    if (!in.open())
        throw std::runtime_error("cannot write a temporary file");
    in.write(pdf.data(), static_cast<qint64>(pdf.size()));
    // qpdf opens the file by name while it is still open here, so the buffered bytes must be
    // written out first.
    in.flush();
    QProcess qpdf;
    qpdf.start("qpdf", {"--qdf", "--object-streams=disable", in.fileName(), "-"});
    qpdf.waitForFinished(60000);
    // qpdf also exits with a code other than 0 for mere warnings, so a job that it had to repair
    // fails as well.
    if (qpdf.exitCode() != 0)
        throw std::runtime_error("qpdf cannot read the job: " +
                                 qpdf.readAllStandardError().toStdString());
    // Latin-1 maps each byte to one character, so binary data in other streams cannot upset the
    // decoding.
    return QString::fromLatin1(qpdf.readAllStandardOutput());
}

QString Object(const QString& text, const QString& number) {
    // The leading line break keeps object 4 from matching inside "14 0 obj", and the shortest
    // match stops at the object's own end.
    const QRegularExpression object("\\n" + number + " 0 obj\\n(.*?)\\nendobj",
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto match = object.match(text);
    if (!match.hasMatch())
        throw std::runtime_error("no object " + number.toStdString());
    return match.captured(1);
}

void Follow(const QString& content, double pageHeight, CapturedPdf& out) {
    QTransform ctm;
    std::vector<QTransform> saved;
    std::vector<double> operands;
    CapturedPath path;
    double lineWidth = 1;
    std::string color = "0 0 0";
    std::istringstream tokens(content.toStdString());
    std::string token;
    // Points are mapped as they are added, so a later cm does not move them. PDF measures y from
    // the bottom: on a page 792 high, 720 comes out as 72 from the top.
    auto at = [&](double x, double y) {
        const QPointF p = ctm.map(QPointF(x, y));
        path.points.emplace_back(p.x(), pageHeight - p.y());
    };
    while (tokens >> token) {
        char* end = nullptr;
        const double number = std::strtod(token.c_str(), &end);
        // A token counts as an operand only if strtod uses all of it. PDF puts operands first, so
        // they gather here until their operator comes.
        if (end && *end == '\0' && end != token.c_str()) {
            operands.push_back(number);
            continue;
        }
        const auto& o = operands;
        const std::size_t n = o.size();
        if (token == "q") {
            saved.push_back(ctm);
        } else if (token == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (token == "cm" && n >= 6) {
            // Qt applies the left factor first, so the newest matrix acts on a point before the
            // older ones, as PDF requires.
            ctm = QTransform(o[n - 6], o[n - 5], o[n - 4], o[n - 3], o[n - 2], o[n - 1]) * ctm;
        } else if ((token == "m" || token == "l") && n >= 2) {
            at(o[n - 2], o[n - 1]);
        } else if (token == "c" && n >= 6) {
            // A curve adds its two control points as well as its end point.
            at(o[n - 6], o[n - 5]);
            at(o[n - 4], o[n - 3]);
            at(o[n - 2], o[n - 1]);
        } else if (token == "re" && n >= 4) {
            // A rectangle adds just two opposite corners, not four.
            at(o[n - 4], o[n - 3]);
            at(o[n - 4] + o[n - 2], o[n - 3] + o[n - 1]);
        } else if (token == "w" && n >= 1) {
            // The root of the determinant is the mean scale. With 0.24 in both directions, a width
            // of 2 becomes 0.48 points, which is 2 dots at 300 dpi.
            lineWidth = o[n - 1] * std::sqrt(std::abs(ctm.determinant()));
        } else if ((token == "SCN" || token == "RG") && n >= 3) {
            std::ostringstream c;
            c << o[n - 3] << " " << o[n - 2] << " " << o[n - 1];
            color = c.str();
        } else if (token == "W" || token == "W*") {
            // This only marks the path. It is stored by the n that follows, which ends a path
            // without painting it.
            path.clip = true;
        } else if (token == "S" || token == "s" || token == "n") {
            if (!path.points.empty()) {
                path.lineWidth = lineWidth;
                path.color = color;
                out.paths.push_back(path);
            }
            path = CapturedPath();
        }
        // Cleared after unknown operators too, so their operands cannot reach the next one.
        operands.clear();
    }
}

} // namespace

CapturedPdf ReadCapturedPdf(const std::string& pdf) {
    const QString text = Uncompressed(pdf);
    CapturedPdf out;
    // The line break in the pattern keeps the page tree's /Type /Pages out of the count.
    out.pages = static_cast<int>(text.count(QRegularExpression("/Type /Page\\n")));
    // Relies on qpdf writing a dictionary's keys in sorted order, which puts /Contents before
    // /MediaBox.
    const QRegularExpression page("/Contents (\\d+) 0 R.*?/MediaBox \\[\\s*([-\\d.]+)\\s+([-\\d.]+)"
                                  "\\s+([-\\d.]+)\\s+([-\\d.]+)",
                                  QRegularExpression::DotMatchesEverythingOption);
    const auto match = page.match(text);
    if (!match.hasMatch())
        throw std::runtime_error("the job has no page");
    // The box is given as two corners, so the size is their difference even when the lower one is
    // not at 0.
    out.mediaWidth = match.captured(4).toDouble() - match.captured(2).toDouble();
    out.mediaHeight = match.captured(5).toDouble() - match.captured(3).toDouble();
    const QString contents = Object(text, match.captured(1));
    const qsizetype begin = contents.indexOf("stream\n");
    const qsizetype end = contents.lastIndexOf("endstream");
    if (begin < 0 || end < begin)
        throw std::runtime_error("the page has no content stream");
    // The 7 skips "stream" and its line break. The end was searched from the back, so the cut
    // falls at the object's last endstream.
    Follow(contents.mid(begin + 7, end - begin - 7), out.mediaHeight, out);
    return out;
}

} // namespace testing_support
