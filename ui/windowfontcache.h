#pragma once
// The window's font as a start chose it, kept in the user's cache folder:
// trying the candidate families makes an engine of each and reads their
// font files, which costs a start about a third of a megabyte and four
// million instructions, and the same fonts and window give the same choice.
#include <QFont>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// What the choice depends on: the families present, most wanted first; the
// toolkit, display, scale and style that measure them; and the window's
// controls, each with its kind, place and text (another version of the
// program may word or place them otherwise).
QString WindowFontKey(const QWidget& window, const QStringList& families);

// The font kept for `key`, if one is: `font` in the family and size kept.
std::optional<QFont> KeptWindowFont(const QString& key, QFont font);

// Keeps `font` for `key`; a cache that cannot be written is left as it is.
void KeepWindowFont(const QString& key, const QFont& font);

} // namespace ui
