#include "ui/logo.h"

#include "ui/brelloc.xpm"

#include <QPixmap>

#include <cstdint>

namespace ui {

namespace {

constexpr int kLogoSide = 130;

// ui/logo.ppm's pixels, top row first, each as the word 0xffRRGGBB that an
// opaque 32-bit image holds: a fixed picture costs no painting and no fonts
// at start-up, and is the same on every system.
const std::uint32_t kLogoPixels[] = {
#include "logobitmap.inc" // made by the build from ui/logo.ppm
};
static_assert(sizeof kLogoPixels / sizeof kLogoPixels[0] == kLogoSide * kLogoSide,
              "ui/logo.ppm holds 130 x 130 pixels");

// The image reads the program's own words; nothing is decoded or copied.
QImage LogoPixelsImage() {
    return QImage(reinterpret_cast<const uchar*>(kLogoPixels), kLogoSide, kLogoSide,
                  kLogoSide * int(sizeof kLogoPixels[0]), QImage::Format_RGB32);
}

} // namespace

QImage Logo() {
    return LogoPixelsImage().convertToFormat(QImage::Format_RGB888);
}

QPixmap LogoPixmap() {
    // Kept in the form it has: a pixmap on a screen of 24 or 32 bits holds
    // its pixels so, and takes the program's words without a copy of its own.
    return QPixmap::fromImage(LogoPixelsImage(), Qt::NoFormatConversion);
}

QIcon ProgramIcon() {
    return QIcon(QPixmap(brelloc_xpm));
}

} // namespace ui
