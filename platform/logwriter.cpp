#include "platform/logwriter.h"

#include "core/error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace platform {

namespace {

class SystemFiles : public LogFileSystem {
  public:
    std::unique_ptr<QIODevice> Create(const std::string& path) override {
        // Unbuffered, so that a short write shows in write()'s result and not
        // only later, when the buffer is flushed.
        constexpr auto mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
#ifdef Q_OS_WIN
        auto file = std::make_unique<QFile>(QFile::decodeName(QByteArray::fromStdString(path)));
        if (!file->open(mode | QIODevice::Truncate))
            return nullptr;
#else
        // Qt turns a file name into its text and back, which loses the bytes
        // of a name that is not in the system's encoding; the system's own
        // call takes the bytes as they are.
        // Not truncated here: WriteLog cuts what is left beyond the new log
        // once it is written, since overwriting a file in place costs far
        // less than truncating it on opening (about a quarter, on ext4, for a
        // log written a moment before).
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        auto file = std::make_unique<QFile>();
        if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return nullptr;
        }
#endif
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

std::string UsualFolder() {
#ifdef Q_OS_WIN
    return "c:";
#else
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Without HOME the user database knows the home folder.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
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
    return (folder.empty() ? UsualFolder() : folder) + "/_~PrtTag.Txt";
}

std::string PathForDisplay(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path)).toStdString();
}

void WriteLog(const std::string& path, const std::vector<std::string>& lines) {
    const QByteArray bytes = LogBytes(lines);
    std::unique_ptr<QIODevice> file = Files()->Create(path);
    if (!file)
        throw Error("Cannot create file " + PathForDisplay(path));
    const qint64 written = file->write(bytes);
    auto* real = dynamic_cast<QFileDevice*>(file.get());
    // A longer log before this one leaves its end behind the new bytes; a
    // log of the same length (the usual one) needs no cut.
    const qint64 kept = std::max<qint64>(written, 0);
    if (real && real->size() > kept)
        real->resize(kept);
    file->close();
    if (written != bytes.size() || (real && real->error() != QFileDevice::NoError))
        throw Error("Stream write error");
}

void SaveLog(const std::vector<std::string>& lines) {
    WriteLog(LogPath(), lines);
}

} // namespace platform
