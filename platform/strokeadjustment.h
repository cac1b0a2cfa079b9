#pragma once
// Qt's PDF writer asks for stroke adjustment in every graphics state it
// writes ("/SA true"). A rasteriser that honours it, as Ghostscript does
// behind CUPS's filters, snaps each stroke to whole dots and makes the
// two-dot pen's lines three dots wide. Turned off, a two-dot line covers the
// two dots on either side of its centre line, as the pen says.
#include <QByteArray>

namespace platform {

// The document with each "/SA true" of its dictionaries made "/SA false",
// byte for byte in the same places: the white space after "true" gives the
// one byte more, so every offset in the cross-reference table stays right.
// Stream data is never touched. A "/SA true" with no white space after it
// stays as it is.
QByteArray WithoutStrokeAdjustment(QByteArray document);

} // namespace platform
