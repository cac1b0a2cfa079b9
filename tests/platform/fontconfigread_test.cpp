// The font configuration read ahead is the one Qt then finds: once it is
// read, naming another configuration file changes no font. Alone in its
// program, since a process reads its font configuration only once.
#include "platform/fontconfigread.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr char kFonts[] = "/usr/share/fonts/truetype/dejavu/";

// A configuration whose one font folder holds only `font`, one of the
// system's; returns the configuration file's path.
QString ConfigurationWith(const QTemporaryDir& dir, const QString& name, const QString& font) {
    const QString fonts = dir.filePath(name + "-fonts");
    QDir().mkpath(fonts);
    QFile::copy(QString::fromLatin1(kFonts) + font, fonts + "/" + font);
    const QString path = dir.filePath(name + ".conf");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>%1</dir>\n"
                              "  <cachedir>%2</cachedir>\n</fontconfig>\n")
                   .arg(fonts, dir.filePath(name + "-cache"))
                   .toUtf8());
    return path;
}

int Threads() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

TEST(FontConfigRead, IsTheConfigurationQtFindsAndLeavesNoThread) {
    if (!QFile::exists(QString::fromLatin1(kFonts) + "DejaVuSerif.ttf") ||
        !QFile::exists(QString::fromLatin1(kFonts) + "DejaVuSansMono.ttf"))
        GTEST_SKIP() << "the DejaVu fonts are not in " << kFonts;
    QTemporaryDir dir;
    const QString read = ConfigurationWith(dir, "read", "DejaVuSerif.ttf");
    const QString later = ConfigurationWith(dir, "later", "DejaVuSansMono.ttf");
    const int threads = Threads();

    qputenv("FONTCONFIG_FILE", QFile::encodeName(read));
    platform::StartFontConfigRead();
    platform::WaitForFontConfigRead();
    EXPECT_EQ(Threads(), threads);
    platform::WaitForFontConfigRead(); // waits for nothing now

    qputenv("FONTCONFIG_FILE", QFile::encodeName(later));
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains("DejaVu Serif")) << families.join(", ").toStdString();
    EXPECT_FALSE(families.contains("DejaVu Sans Mono")) << families.join(", ").toStdString();
}
