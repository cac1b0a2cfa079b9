// The program in odd surroundings, through the real window on a private
// CUPS scheduler: no temporary folder, no HOME, a
// home folder whose name is not in the system's encoding.
#include "tests/print/printwindow.h"

#include "platform/logwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using print_tests::kTags600;
using print_tests::PrintWindow;

// Sets an environment variable (or unsets it) for the life of the object.
class Environment {
  public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Nothing of a print goes through a temporary file: with no temporary
// folder the driver is still fetched and read, and the sheet prints.
TEST(NoTemporaryFolder, TheDriverIsReadAndTheSheetPrints) {
    PrintWindow run({kTags600});
    const Environment tmpdir("TMPDIR", "/nonexistent/brelloc-tmp");
    run.ChangePrinter(kTags600); // a confirmed set-up measures afresh
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    EXPECT_EQ(run.cups().WaitForJob(run.LastJobId()), 9);
}

// Where the log goes by HOME: its folder when set, else the user
// database's home folder for this user.
struct HomeCase {
    const char* label;
    const char* home; // nullptr: unset
};

void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.label;
}

class LogPlace : public ::testing::TestWithParam<HomeCase> {};

TEST_P(LogPlace, IsTheHomeFolderEvenWithoutHome) {
    const Environment home("HOME", GetParam().home);
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string folder = GetParam().home && *GetParam().home ? GetParam().home : user->pw_dir;
    EXPECT_EQ(platform::LogPath(), folder + "/_~PrtTag.Txt");
}

INSTANTIATE_TEST_SUITE_P(Homes, LogPlace,
                         ::testing::Values(HomeCase{"Unset", nullptr}, HomeCase{"Empty", ""},
                                           HomeCase{"Set", "/srv/tags"}),
                         [](const auto& c) { return std::string(c.param.label); });

// A home folder named in Latin-1 on a UTF-8 system ("hé me" with é as the
// one byte 0xE9), made with the system's own calls, which take the bytes as
// they are; Qt's would not.
class LatinHome : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
    }
    void TearDown() override {
        // QTemporaryDir cannot remove what it cannot name.
        unlink(log_.c_str());
        rmdir(log_.c_str());
        rmdir(home_.c_str());
    }
    std::string ReadLog() const {
        std::ifstream in(log_, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return in ? bytes.str() : "<missing>";
    }

    QTemporaryDir dir_;
    const std::string home_ = dir_.path().toStdString() + "/h\xE9me";
    const std::string log_ = home_ + "/_~PrtTag.Txt";
};

TEST_F(LatinHome, TheLogIsWrittenThereFromTheFoldersOwnBytes) {
    PrintWindow run({kTags600});
    const Environment home("HOME", home_.c_str());
    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    EXPECT_EQ(ReadLog(),
              print_tests::LogFile(
                  {"Tags600", "Rectangle", "Printable area is X =4800 Y =6600", "dpi =600",
                   "# of Tags Across = 2 Tags Down = 5", "Tag size in inches is W =2.000 L =1.250",
                   "Tag size in dots is W =1200 L =2175", "Finished drawing a column to printer.",
                   "Finished drawing a column to printer.", "Printing done."})
                  .toStdString());
}

TEST_F(LatinHome, ALogThatCannotBeMadeThereIsNamedAsTheSystemShowsTheName) {
    PrintWindow run({kTags600});
    const Environment home("HOME", home_.c_str());
    ASSERT_EQ(mkdir(log_.c_str(), 0700), 0); // a folder stands at the log's path
    run.ClickPrint();
    // The byte that is no UTF-8 shows as the replacement character.
    const QString shown = dir_.path() + "/h\uFFFDme/_~PrtTag.Txt";
    EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(log_)), shown);
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>{"Cannot create file " + shown + "."});
}

} // namespace
