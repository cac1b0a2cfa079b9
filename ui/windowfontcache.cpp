#include "ui/windowfontcache.h"

#include "ui/windowfonttrial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#include <cstddef>

namespace ui {

namespace {

// The file holds three lines: the key, the family and the pixel size.
QString CacheFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/brelloc/window-font");
}

// The controls under window as the choice measures them (kind, place,
// whether shown, and the text the trial fits with what lies beside it), as
// one number: Qt's own hash with a fixed seed, the same at every start with
// this Qt on this machine, and no code the start does not load already (a
// digest of QCryptographicHash's cost the start a fifteenth of a megabyte).
QString ControlsDigest(const QWidget& window) {
    QByteArray controls;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        QString text;
        int beside = 0;
        WindowFontTrial::TextOf(*w, text, beside);
        const QRect place = w->geometry();
        const QByteArray words = text.toUtf8();
        const int numbers[] = {
            place.x(), place.y(),        place.width(), place.height(), w->isVisibleTo(&window),
            beside,    int(words.size())};
        controls += w->metaObject()->className();
        controls.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        controls += words;
    }
    constexpr std::size_t kSeed = 0;
    return QString::number(qHashBits(controls.constData(), std::size_t(controls.size()), kSeed),
                           16);
}

} // namespace

QString WindowFontKey(const QWidget& window, const QStringList& families) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(),
             QString::number(screen ? screen->devicePixelRatio() : 1.0), window.style()->name(),
             ControlsDigest(window), families.join('|'));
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
