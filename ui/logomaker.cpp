// Draws the maker's logo and saves it as the bitmap the program carries:
//     brelloc_logomaker ui/logo.ppm
// (the logo_ppm target). The lettering takes the system's sans serif, so
// the bitmap is made once and kept, not remade by every build.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// One tag lying across: blunt left end, pointed right end.
QPainterPath TagOutline(const QRectF& body, qreal pointLength) {
    QPainterPath path;
    path.moveTo(body.topLeft());
    path.lineTo(body.topRight());
    path.lineTo(body.right() + pointLength, body.center().y());
    path.lineTo(body.bottomRight());
    path.lineTo(body.bottomLeft());
    path.closeSubpath();
    return path;
}

// 130 x 130 pixels, 24 bits per pixel.
QImage DrawLogo() {
    QImage canvas(130, 130, QImage::Format_RGB32);
    canvas.fill(QColor(173, 233, 252));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor ink(16, 48, 160);
    painter.setPen(QPen(ink, 3));
    painter.setBrush(QColor(255, 160, 48));
    painter.drawPath(TagOutline(QRectF(12, 22, 76, 50), 30));
    // The opening with its slot toward the point, and the punch hole.
    painter.setBrush(QColor(173, 233, 252));
    painter.drawEllipse(QRectF(20, 30, 26, 26));
    painter.drawEllipse(QRectF(98, 42, 10, 10));

    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(0, 84, 130, 22), Qt::AlignCenter, QStringLiteral("Quorvale"));
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 106, 130, 18), Qt::AlignCenter, QStringLiteral("Brelloc Printing"));
    painter.end();
    return canvas.convertToFormat(QImage::Format_RGB888);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    return DrawLogo().save(QString::fromLocal8Bit(argv[1]), "PPM") ? 0 : 1;
}
