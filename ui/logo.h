#pragma once
// The maker's pictures.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace ui {

// The maker's logo: the bitmap ui/logo.ppm, 130 x 130 pixels, 24 bits per
// pixel.
QImage Logo();

// The logo as the window shows it: its pixels as the program carries them,
// without a copy.
QPixmap LogoPixmap();

// The program's icon, 32 x 32 pixels (ui/brelloc.xpm, also installed for
// the desktop's menu).
QIcon ProgramIcon();

} // namespace ui
