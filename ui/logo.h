#pragma once
// The maker's pictures, drawn by the program itself.
#include <QIcon>
#include <QImage>

namespace ui {

// The maker's logo: 130 x 130 pixels, 24 bits per pixel.
QImage MakeLogo();

// The program's icon, 32 x 32 pixels (ui/brelloc.xpm, also installed for
// the desktop's menu).
QIcon ProgramIcon();

} // namespace ui
