#pragma once
// Tag sizes: size steps (sixteenths of an inch) turned into inch texts and
// printer dots, and how many tags fit on the printable area.
// All integer arithmetic: products first, then divisions truncating toward zero.
#include "measure/ratio.h"

#include <string>

namespace measure {

// A size step is a sixteenth of an inch: 625/10 thousandths, an odd step
// losing its half thousandth.
inline constexpr Ratio kThousandthsPerStep{625, 10};
inline constexpr int kThousandthsPerInch = 1000;
// A tag is 29/16 as long (across the sheet, point included) as it is wide.
inline constexpr Ratio kLengthPerWidth{29, 16};
// The opening stays at least this many steps below the width.
inline constexpr int kOpeningStepsBelowWidth = 5;

// steps x 625 div 10: 9 steps give 562.
int Thousandths(int steps);

// The inch text of a step count: the thousandths with "." before the last
// three digits, no leading zero (8 -> ".500", 16 -> "1.000").
std::string SizeText(int steps);

// The counts the window shows, with the W and (shorter) L they are counted with.
struct TagCounts {
    int W = 0;
    int L = 0;
    int across = 0;
    int down = 0;
};

// Throws platform::Error("Division by zero") when W or L is 0
// (pixelsPerInchX 0: the printer was never measured).
TagCounts CountTags(int widthSteps, int pixelsPerInchX, int pageWidth, int pageHeight);

std::string AcrossText(int across); // "Tags Across = 2"
std::string DownText(int down);     // "Tags Down = 5"

// The tag dimensions of a print, in printer dots. L comes from the width's
// exact product, so it may be up to 2 dots longer than TagCounts::L.
struct TagDims {
    int W = 0; // TagWidth: extent down the sheet
    int L = 0; // TagLength: extent across, point included
    int C = 0; // OpeningSize: the opening's diameter
    int D = 0; // OpeningInset: (W - C) div 2
};
TagDims PrintDims(int widthSteps, int openingSteps, int pixelsPerInchX);

// What a width change does to the opening: it is held at least five steps
// below the width. movePosition says whether the opening must come down to
// `position`; `maximum` is the opening's new maximum in any case.
struct OpeningHold {
    bool movePosition = false;
    int position = 0;
    int maximum = 0;
};
OpeningHold HoldOpening(int widthSteps, int openingSteps);

} // namespace measure
