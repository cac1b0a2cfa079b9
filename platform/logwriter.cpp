#include "platform/logwriter.h"

#include "core/error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace platform {

namespace {

class SystemFiles : public LogFileSystem {
  public:
    std::unique_ptr<QIODevice> Create(const QString& path) override {
        auto file = std::make_unique<QFile>(path);
        // Unbuffered, so that a short write shows in write()'s result and not
        // only later, when the buffer is flushed.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return nullptr;
        return file;
    }
};

std::unique_ptr<LogFileSystem>& Files() {
    static std::unique_ptr<LogFileSystem> files = std::make_unique<SystemFiles>();
    return files;
}

std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

QString UsualFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:");
#else
    return QDir::homePath();
#endif
}

QByteArray LogBytes(const std::vector<std::string>& lines) {
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes += QString::fromStdString(line).toLocal8Bit();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

std::unique_ptr<LogFileSystem> SetLogFileSystem(std::unique_ptr<LogFileSystem> files) {
    std::unique_ptr<LogFileSystem> previous = std::move(Files());
    Files() = files ? std::move(files) : std::make_unique<SystemFiles>();
    if (dynamic_cast<SystemFiles*>(previous.get()))
        previous.reset();
    return previous;
}

void SetLogFolder(const std::string& folder) {
    FolderOverride() = folder;
}

std::string LogPath() {
    const std::string& folder = FolderOverride();
    const QString base = folder.empty() ? UsualFolder() : QString::fromStdString(folder);
    return (base + QStringLiteral("/_~PrtTag.Txt")).toStdString();
}

void WriteLog(const std::string& path, const std::vector<std::string>& lines) {
    const QByteArray bytes = LogBytes(lines);
    std::unique_ptr<QIODevice> file = Files()->Create(QString::fromStdString(path));
    if (!file)
        throw Error("Cannot create file " + path);
    const qint64 written = file->write(bytes);
    file->close();
    const auto* real = dynamic_cast<const QFileDevice*>(file.get());
    if (written != bytes.size() || (real && real->error() != QFileDevice::NoError))
        throw Error("Stream write error");
}

void SaveLog(const std::vector<std::string>& lines) {
    WriteLog(LogPath(), lines);
}

} // namespace platform
