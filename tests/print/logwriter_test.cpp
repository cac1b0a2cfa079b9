// The print log's file: its bytes, its place, and what happens when it
// cannot be made or written.
#include "tests/print/fulldisk.h"

#include "core/error.h"
#include "platform/logwriter.h"
#include "sheet/printlog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Yields "<missing>" when the file cannot be opened, so a log that was not written differs from an
// empty one. The file is opened without text mode, which keeps each CR LF as it stands on the
// disk.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A failed ASSERT_TRUE leaves just this helper; the calling test carries on. The QFile closes as
// it goes out of scope, so the bytes are on the disk when the caller goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An empty result means that WriteLog threw nothing. Just platform::Error is caught; another
// exception would escape and fail the test.
std::string MessageOf(const std::string& path, const std::vector<std::string>& lines) {
    try {
        platform::WriteLog(path, lines);
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}

// The log of a "Rectangle" print with the window's starting settings on a
// 600 dpi printer whose printable area is 4800 x 6600 dots.
sheet::PrintLog StartingSettingsLog(const std::string& printer) {
    sheet::PrintLog log;
    log.AddJob(printer, "Rectangle", 4800, 6600, 600);
    log.AddSizes("Tags Across = 2", "Tags Down = 5", "2.000", "1.250", {1200, 2175, 750, 225});
    log.AddColumnFinished();
    log.AddColumnFinished();
    log.AddDone();
    return log;
}

TEST(PrintLogLines, StartingSettingsGiveTheTenLinesOfTheJob) {
    const std::vector<std::string> expected{
        "Office Laser",
        "Rectangle",
        "Printable area is X =4800 Y =6600",
        "dpi =600",
        "# of Tags Across = 2 Tags Down = 5",
        "Tag size in inches is W =2.000 L =1.250",
        "Tag size in dots is W =1200 L =2175",
        "Finished drawing a column to printer.",
        "Finished drawing a column to printer.",
        "Printing done.",
    };
    EXPECT_EQ(StartingSettingsLog("Office Laser").Lines(), expected);
}

TEST(PrintLogLines, NumbersArePlainDecimalRightAfterTheEqualsSign) {
    sheet::PrintLog log;
    // Zero, a negative number and one above 999 show that no padding, added space or thousands
    // separator comes between the sign and the digits.
    log.AddJob("P", "Oval/Circle", 0, -12, 9256);
    log.AddSizes("Tags Across = 8", "Tags Down = 0", ".562", ".250", {168, 305, 75, 46});
    EXPECT_EQ(log.Lines().at(2), "Printable area is X =0 Y =-12");
    EXPECT_EQ(log.Lines().at(3), "dpi =9256");
    EXPECT_EQ(log.Lines().at(5), "Tag size in inches is W =.562 L =.250");
    EXPECT_EQ(log.Lines().at(6), "Tag size in dots is W =168 L =305");
}

// Gives each test a temporary log folder of its own. The folder and the file system are settings
// of the platform layer that outlast a test, so TearDown must put both back.
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform::SetLogFolder(dir_.path().toStdString());
    }
    void TearDown() override {
        platform::SetLogFolder("");
        // Drops a FullDisk that a test put in: it holds a pointer to that test's local buffer, and
        // the next ShortWriteTest begins with a log on the real disk.
        platform::SetLogFileSystem(nullptr);
    }
    // Asks for the path at each call, so it follows the folder set at that moment.
    QString LogFile() const { return QString::fromStdString(platform::LogPath()); }
    QTemporaryDir dir_;
};

TEST_F(LogFileTest, EveryLineEndsInCrLfWithNoByteOrderMark) {
    // The printer's name is the one non-ASCII text of a log; it is written in
    // the system's 8-bit encoding.
    const std::string name = "Drucker B\xC3\xBCro";
    platform::SaveLog(StartingSettingsLog(name).Lines());

    // The name takes the same conversion as in the log, so the test holds in any locale: the
    // u-umlaut is two bytes in UTF-8 but one in Latin-1.
    const QByteArray expected = QString::fromStdString(name).toLocal8Bit() +
                                "\r\n"
                                "Rectangle\r\n"
                                "Printable area is X =4800 Y =6600\r\n"
                                "dpi =600\r\n"
                                "# of Tags Across = 2 Tags Down = 5\r\n"
                                "Tag size in inches is W =2.000 L =1.250\r\n"
                                "Tag size in dots is W =1200 L =2175\r\n"
                                "Finished drawing a column to printer.\r\n"
                                "Finished drawing a column to printer.\r\n"
                                "Printing done.\r\n";
    EXPECT_EQ(ReadAll(LogFile()), expected);
}

TEST_F(LogFileTest, EachLogReplacesTheLastWithNothingLeftOver) {
    // The old content is longer than both logs that follow (23 and 8 bytes), so a write that did
    // not truncate would leave x's behind the new text.
    WriteFile(LogFile(), QByteArray(4096, 'x'));
    platform::SaveLog({"first", "Printing done."});
    platform::SaveLog({"second"});
    EXPECT_EQ(ReadAll(LogFile()), QByteArray("second\r\n"));
}

TEST_F(LogFileTest, TheLogLivesInTheHomeFolderOffWindows) {
    platform::SetLogFolder("");
#ifdef Q_OS_WIN
    EXPECT_EQ(platform::LogPath(), "c:/_~PrtTag.Txt");
#else
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir_.path().toLocal8Bit());
    // The path must be taken while HOME points at the temporary folder; HOME is put back before
    // the comparison, so later tests find it as it was.
    const std::string path = platform::LogPath();
    qputenv("HOME", home);
    EXPECT_EQ(path, (dir_.path() + "/_~PrtTag.Txt").toStdString());
#endif
}

TEST_F(LogFileTest, AFolderStandingAtThePathCannotBeCreatedEvenByRoot) {
    // Opening a folder for writing fails whatever the user's rights, whereas a write-protected
    // file would not stop root.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("_~PrtTag.Txt"));
    EXPECT_EQ(MessageOf(platform::LogPath(), {"a"}), "Cannot create file " + platform::LogPath());
}

TEST_F(LogFileTest, AMissingFolderCannotBeCreated) {
    // The folder "gone" is never made, and the writer is expected to report that, not to create
    // it.
    const std::string path = (dir_.path() + "/gone/_~PrtTag.Txt").toStdString();
    EXPECT_EQ(MessageOf(path, {"a"}), "Cannot create file " + path);
}

// The room on the disk: bytes from the start of the log when not negative,
// else bytes short of its end.
class ShortWriteTest : public LogFileTest, public ::testing::WithParamInterface<qint64> {};

TEST_P(ShortWriteTest, AShortWriteIsAStreamWriteErrorAndLeavesLessThanTheLog) {
    const std::vector<std::string> lines = StartingSettingsLog("Office Laser").Lines();
    platform::SaveLog(lines);
    // A complete log on the real disk gives the length that a negative parameter counts back from:
    // 278 bytes here, so -1 leaves room for 277, all but the last LF.
    const qint64 whole = ReadAll(LogFile()).size();
    const qint64 room = GetParam() >= 0 ? GetParam() : whole + GetParam();

    QByteArray kept;
    platform::SetLogFileSystem(std::make_unique<print_tests::FullDisk>(room, &kept));
    // Even with no room at all the message is the one for writing: the file could be created, and
    // just its bytes found no place.
    EXPECT_EQ(MessageOf(platform::LogPath(), lines), "Stream write error");
    EXPECT_EQ(kept.size(), room);
}

// A full disk, one that takes half a line, and one a single byte short.
INSTANTIATE_TEST_SUITE_P(Room, ShortWriteTest, ::testing::Values(0, 7, -1));

#ifdef Q_OS_LINUX
TEST_F(LogFileTest, TheSystemsFullDeviceIsAStreamWriteError) {
    // The device opens like a file but refuses what is written to it, so this takes the error from
    // the system itself, without FullDisk.
    ASSERT_TRUE(QFile::link("/dev/full", LogFile()));
    EXPECT_EQ(MessageOf(platform::LogPath(), {"a"}), "Stream write error");
}

// A log the user sends nowhere is written there without complaint.
TEST_F(LogFileTest, ALogLinkedToTheNullDeviceIsWritten) {
    // The null device takes the bytes and still reads as empty, so success cannot be judged by
    // reading the log back.
    ASSERT_TRUE(QFile::link("/dev/null", LogFile()));
    EXPECT_EQ(MessageOf(platform::LogPath(), {"a"}), "");
}
#endif

} // namespace
