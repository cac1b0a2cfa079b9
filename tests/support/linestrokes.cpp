/*
 * Splits a stroked path of several joined lines into one path per line, each with the pen and
 * matrix of the whole.
 */
#include "tests/support/linestrokes.h"

namespace testing_support {

namespace {

constexpr int kRound = 1; // line cap and line join

bool IsRunOfLines(const PdfPath& path) {
    // Under three segments there is at most one line after the Move, so nothing to split.
    if (!path.stroked || path.filled || path.lineCap != kRound || path.lineJoin != kRound ||
        path.segments.size() < 3 || path.segments[0].op != PdfSegment::Move)
        return false;
    for (std::size_t i = 1; i < path.segments.size(); ++i)
        if (path.segments[i].op != PdfSegment::Line)
            return false;
    return true;
}

} // namespace

PdfPage OneStrokePerLine(PdfPage page) {
    std::vector<PdfPath> paths;
    for (PdfPath& path : page.paths) {
        if (!IsRunOfLines(path)) {
            paths.push_back(std::move(path));
            continue;
        }
        for (std::size_t i = 1; i < path.segments.size(); ++i) {
            PdfPath line = path;
            // Move A, Line B, Line C gives A to B and B to C: the end before is recast as a Move.
            PdfSegment from = path.segments[i - 1];
            from.op = PdfSegment::Move;
            line.segments = {from, path.segments[i]};
            paths.push_back(std::move(line));
        }
    }
    page.paths = std::move(paths);
    return page;
}

} // namespace testing_support
