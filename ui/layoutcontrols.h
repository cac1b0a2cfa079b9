#pragma once
// The page layout controls of Qt's print dialog that the sheet of tags must
// not offer. "Pages per sheet" (and its layout) would have CUPS shrink the
// sheet to fit several on the paper, every tag smaller than its size; the
// margin fields cannot take effect, since the drawing starts at the
// printable area's corner.
class QPrintDialog;

// Hides those controls in `dialog`'s Properties, each time before it opens:
// Qt makes the Properties anew whenever another printer is picked.
void HideLayoutControls(QPrintDialog& dialog);
