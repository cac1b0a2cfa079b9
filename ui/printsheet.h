#pragma once
// One whole print, the same from the window and from the command line: the
// printer measured again, the log started, the tag dimensions worked out,
// the one-page job on Printer() tiled with tags, the job closed and the log
// written. Every failure passes to the caller. holeBox receives each tag's
// punch-hole box as the page is drawn.
#include "sheet/marks.h"
#include "sheet/outlines.h"

namespace ui {

class SheetChoices;

void PrintSheet(sheet::Kind kind, SheetChoices& choices, sheet::Box& holeBox);

} // namespace ui
