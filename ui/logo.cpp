#include "ui/logo.h"

#include "ui/brelloc.xpm"

#include <QPixmap>

#include <cstring>

namespace ui {

namespace {

constexpr int kLogoSide = 130;

// ui/logo.ppm byte for byte: a fixed picture costs no painting and no fonts
// at start-up, and is the same on every system. Its pixels follow the
// header as rows of red, green and blue bytes, top row first.
const unsigned char kLogoPpm[] = {
#include "logobitmap.inc" // made by the build from ui/logo.ppm
};
constexpr char kLogoHeader[] = "P6\n130 130\n255\n";
constexpr std::size_t kLogoHeaderSize = sizeof kLogoHeader - 1;
static_assert(sizeof kLogoPpm == kLogoHeaderSize + 3 * kLogoSide * kLogoSide,
              "ui/logo.ppm holds 130 x 130 pixels of 24 bits");

} // namespace

QImage Logo() {
    if (std::memcmp(kLogoPpm, kLogoHeader, kLogoHeaderSize) != 0)
        return {};
    // The image reads the program's own bytes; nothing is decoded or copied.
    return QImage(kLogoPpm + kLogoHeaderSize, kLogoSide, kLogoSide, 3 * kLogoSide,
                  QImage::Format_RGB888);
}

QIcon ProgramIcon() {
    return QIcon(QPixmap(brelloc_xpm));
}

} // namespace ui
