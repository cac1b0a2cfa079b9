#pragma once
// The print log's file. Each print writes it once, at its very end, over the
// previous one: every line followed by CR LF (the last one too), 8-bit text
// in the system's encoding, no byte-order mark, the whole text in one write.
//
// Where it lives: "c:/_~PrtTag.Txt" on Windows. Other systems have no drive
// root that is the user's to write, so there it is _~PrtTag.Txt in the
// user's home folder: HOME, or the user database's entry when HOME is unset
// or empty.
//
// Paths are the system's own bytes, whatever their encoding (an old home
// folder may be named in Latin-1 on a UTF-8 system): the file is made from
// those bytes, and only a message shows them decoded as the system decodes
// file names.
#include <memory>
#include <string>
#include <vector>

class QIODevice;

namespace platform {

// Where the log file is made. The system's one creates (or empties) a real
// file; a test may put another in its place, such as a full disk.
class LogFileSystem {
  public:
    virtual ~LogFileSystem() = default;
    // The file at `path` (the system's bytes), created or emptied and open
    // for writing; null when it cannot be created or opened.
    virtual std::unique_ptr<QIODevice> Create(const std::string& path) = 0;
};

// Puts `files` in place of the file system the log is written to (null: the
// system's). Returns the one it replaces (null when it was the system's).
std::unique_ptr<LogFileSystem> SetLogFileSystem(std::unique_ptr<LogFileSystem> files);

// Writes the log into `folder` (the system's bytes) instead of its usual one
// (tests); an empty folder puts the usual one back.
void SetLogFolder(const std::string& folder);

// The log file's path, in the system's bytes.
std::string LogPath();

// A path in the system's bytes as the system shows it, in UTF-8.
std::string PathForDisplay(const std::string& path);

// Writes `lines` (UTF-8) as the log file at `path` (the system's bytes),
// replacing what was there. Throws Error("Cannot create file <path>", the
// path as PathForDisplay shows it) when the file cannot be created or opened
// (the old file is then untouched), and Error("Stream write error") when the
// write falls short (the file is then empty or shorter than the log).
void WriteLog(const std::string& path, const std::vector<std::string>& lines);

// WriteLog at LogPath().
void SaveLog(const std::vector<std::string>& lines);

} // namespace platform
