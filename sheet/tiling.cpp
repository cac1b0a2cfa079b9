#include "sheet/tiling.h"

#include <cstdint>

namespace sheet {

namespace {

void DrawOutline(Canvas& canvas, const SheetLayout& layout, int x, int y) {
    const measure::TagDims& d = layout.dims;
    switch (layout.kind) {
    case Kind::Rectangle:
        DrawRectangleOutline(canvas, x, y, d.W, d.L);
        break;
    case Kind::Rounded:
        DrawRoundedOutline(canvas, x, y, d.W, d.L, layout.radii);
        break;
    case Kind::Oval:
        DrawOvalOutline(canvas, x, y, d.W, d.L);
        break;
    }
}

// The next tag's edge still on the page; worked in 64 bits so that a page
// edge near the top of the int range cannot overflow the sum.
bool Fits(int position, int size, int limit) {
    return std::int64_t{position} + size <= limit;
}

} // namespace

int TileSheet(Canvas& canvas, const SheetLayout& layout, TileObserver& observer, Box& holeBox) {
    const measure::TagDims& d = layout.dims;
    // A tag of no width or length would never move the next one on: the
    // page would be tiled forever. Such a sheet holds no tag.
    if (d.W <= 0 || d.L <= 0)
        return 0;
    const int firstRow = layout.kind == Kind::Oval ? -d.W : 0;
    int columns = 0;
    for (int x = 0; Fits(x, d.L, layout.pageWidth); x += d.L) {
        for (int y = firstRow; Fits(y, d.W, layout.pageHeight); y += d.W) {
            DrawOutline(canvas, layout, x, y);
            if (observer.OpeningTicked())
                DrawOpening(canvas, x, y, d.C, d.D);
            holeBox = PunchHoleBox(x, y, d.W, d.L, d.D);
            if (observer.PunchHoleTicked())
                DrawPunchHole(canvas, holeBox);
        }
        ++columns;
        observer.ColumnFinished();
    }
    return columns;
}

} // namespace sheet
