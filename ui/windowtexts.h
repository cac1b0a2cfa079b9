#pragma once
// The window's fixed texts: the terms and instructions, the status bar's
// panels, the kinds of tag and the print notice.
#include <QStringList>

namespace ui {

// The 21 paragraphs of the terms of use and the instructions.
const QStringList& InfoLines();
// The ten lines of the notice shown while a sheet prints.
const QStringList& NoticeLines();
// "Rectangle", "Rounded Corners", "Oval/Circle": the kind group's items.
const QStringList& KindItems();

struct StatusPanel {
    int width;
    const char* text;
};
// The status bar's three panels; the last runs on to the bar's right end.
const StatusPanel (&StatusPanels())[3];

} // namespace ui
