#include "ui/windowfontcache.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

namespace ui {

namespace {

// The file holds three lines: the key, the family and the pixel size.
QString CacheFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/brelloc/window-font");
}

// The controls under window as the choice measures them: kind, place,
// whether shown, and text or caption.
QByteArray ControlsDigest(const QWidget& window) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QRect place = w->geometry();
        const QString text = w->property("text").toString() + w->property("title").toString();
        digest.addData(QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                           .arg(QString::fromLatin1(w->metaObject()->className()))
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(w->isVisibleTo(&window))
                           .arg(text)
                           .toUtf8());
    }
    return digest.result().toHex();
}

} // namespace

QString WindowFontKey(const QWidget& window, const QStringList& families) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(),
             QString::number(screen ? screen->devicePixelRatio() : 1.0), window.style()->name(),
             QString::fromLatin1(ControlsDigest(window)), families.join('|'));
}

std::optional<QFont> KeptWindowFont(const QString& key, QFont font) {
    const QString path = CacheFile();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (lines.size() < 3 || lines[0] != key || lines[1].isEmpty())
        return std::nullopt;
    bool number = false;
    const int pixels = lines[2].toInt(&number);
    if (!number || pixels <= 0)
        return std::nullopt;
    font.setFamily(lines[1]);
    font.setPixelSize(pixels);
    return font;
}

void KeepWindowFont(const QString& key, const QFont& font) {
    const QString path = CacheFile();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write(
        (key + '\n' + font.family() + '\n' + QString::number(font.pixelSize()) + '\n').toUtf8());
    file.commit();
}

} // namespace ui
