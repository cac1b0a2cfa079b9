#pragma once
// The window's font as a start chose it, kept in the user's cache folder:
// trying the candidate families makes an engine of each and reads their
// font files, which costs a start about a third of a megabyte and several
// milliseconds, and the same fonts give the same choice.
#include <QFont>
#include <QStringList>

#include <optional>

namespace ui {

// What the choice depends on besides the window: the families present, most
// wanted first, and the toolkit, display and scale that measure them.
QString WindowFontKey(const QStringList& families);

// The font kept for `key`, if one is: `font` in the family and size kept.
std::optional<QFont> KeptWindowFont(const QString& key, QFont font);

// Keeps `font` for `key`; a cache that cannot be written is left as it is.
void KeepWindowFont(const QString& key, const QFont& font);

} // namespace ui
