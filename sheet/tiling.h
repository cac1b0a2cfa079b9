#pragma once
// Tiling one page with tags: columns from x = 0 while x + L <= page width,
// rows while y + W <= page height ("Oval/Circle" columns start at y = -W),
// each tag's outline, then its marks as the check boxes say at that moment.
#include "core/canvas.h"
#include "measure/sizes.h"
#include "sheet/marks.h"
#include "sheet/outlines.h"

namespace sheet {

struct SheetLayout {
    Kind kind = Kind::Rectangle;
    measure::TagDims dims;
    CornerRadii radii; // "Rounded Corners" only
    int pageWidth = 0;
    int pageHeight = 0;
};

// Asked afresh for every tag, and told of every finished column.
class TileObserver {
  public:
    virtual ~TileObserver() = default;
    virtual bool OpeningTicked() = 0;
    virtual bool PunchHoleTicked() = 0;
    virtual void ColumnFinished() = 0;
};

// Draws the page. holeBox receives every tag's punch-hole box, drawn or not;
// after the page it holds the last tag's. Returns the number of columns.
int TileSheet(Canvas& canvas, const SheetLayout& layout, TileObserver& observer, Box& holeBox);

} // namespace sheet
