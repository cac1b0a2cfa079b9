// The program in odd surroundings, through the real window on a private
// CUPS scheduler: no temporary folder to fetch a driver into, no HOME, a
// home folder whose name is not in the system's encoding.
#include "tests/print/printwindow.h"

#include "platform/logwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// A driver that cannot be fetched is a failure that says so, never a sheet
// measured on Qt's guess: nothing is sent and no log is written.
TEST(NoTemporaryFolder, TheDriverCannotBeFetchedAndNothingIsPrinted) {
    PrintWindow run({kTags600});
    const Environment tmpdir("TMPDIR", "/nonexistent/brelloc-tmp");
    run.ChangePrinter(kTags600); // a confirmed set-up measures afresh
    run.ClickPrint();
    const QString box = "Cannot fetch the driver of printer \"Tags600\" into a temporary file: " +
                        QString::fromLocal8Bit(std::strerror(ENOENT)) + ".";
    EXPECT_EQ(run.boxes().texts(), std::vector<QString>(2, box))
        << "after the set-up and the print";
    EXPECT_EQ(run.LastJobId(), 0);
    EXPECT_FALSE(QFileInfo::exists(run.LogPath()));
}

} // namespace
