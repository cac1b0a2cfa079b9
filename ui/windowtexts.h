#pragma once
// The window's texts that the program itself uses: the kinds of tag and the
// print notice. The texts the window only shows are in its form.
#include <QStringList>

namespace ui {

// The ten lines of the notice shown while a sheet prints.
const QStringList& NoticeLines();
// "Rectangle", "Rounded Corners", "Oval/Circle": the names of the kind
// group's buttons in the form, in their order.
const QStringList& KindItems();

} // namespace ui
