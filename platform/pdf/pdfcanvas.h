#pragma once
// The sheet canvas writing the job's one page as a PDF of its own, for the
// printing system to take from memory: one content stream, Flate
// compressed; the lines that follow each other from one MoveTo as one path;
// each arc as cubic pieces, as few as keep the curve within 0.02 dot of the
// true ellipse; every coordinate in printer dots to a hundredth, the page's
// matrix placing them on the sheet. The pen is the painter canvas's: its
// width in dots, round ends and joins, solid, plain colour.
//
// Each arc's path is written from the corner of its box, which a whole-dot
// translation places on the page; the lines after it are written from the
// same corner (before the first arc, and after a new pen, from the area's).
// Every tag of a sheet then reads as the same text but for its
// translations, which costs the compression little time and few bytes, and
// an arc of a shape already written is not worked out again.
#include "core/canvas.h"
#include "core/printerservice.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The page: the sheet as the page is seen (in points), the printer's dots,
// and where the printable area lies on the sheet. The area clips the page.
struct PdfPageSetup {
    double sheetWidth = 0; // points
    double sheetHeight = 0;
    int dpi = 0;
    double originX = 0; // the printable area's corner, in dots from the sheet's top-left
    double originY = 0;
    int areaWidth = 0; // dots
    int areaHeight = 0;
};

class PdfCanvas : public sheet::Canvas {
  public:
    // Starts a new, empty page; what an earlier page held is dropped.
    void Begin(const PdfPageSetup& page);
    // The whole file of the page drawn since Begin. Drawing before Begin or
    // after Finish goes nowhere.
    QByteArray Finish();
    bool Open() const { return open_; }

    void SetPen(Rgb color, int widthDots);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;

  private:
    // An arc as seen from its box's corner: the box's size and the points
    // its two rays go through.
    using ArcShape = std::array<int, 6>;
    struct WrittenArc {
        ArcShape shape;
        std::string path; // its path operators, stroke included
    };

    void EndLines();
    void ApplyPen();
    // Writes what follows from (x, y) on, the translation in force until
    // the next one or the pen's change.
    void PlaceAt(int x, int y);
    void EndPlacement();
    const std::string& ArcPath(const ArcShape& shape);
    // Room for `bytes` more bytes of content: where they go.
    char* Room(std::size_t bytes);
    void Wrote(const char* end) { used_ = static_cast<std::size_t>(end - content_.data()); }
    void Append(const char* text, std::size_t size);

    PdfPageSetup page_;
    std::string content_; // the page's content in its first used_ bytes, room after them
    std::size_t used_ = 0;
    bool open_ = false;
    bool inLines_ = false; // a path of lines is open, awaiting its stroke
    Rgb color_ = 0;
    int width_ = 1;
    bool penDirty_ = true;
    int curX_ = 0;
    int curY_ = 0;
    bool placed_ = false; // a translation to (placeX_, placeY_) is in force
    int placeX_ = 0;
    int placeY_ = 0;
    std::vector<WrittenArc> arcs_; // the last few shapes written, kept between pages
    std::size_t nextArc_ = 0;      // the one to give way when another comes
};

} // namespace platform
