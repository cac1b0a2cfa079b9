// The queue list against the private CUPS: the default from LPDEST and
// PRINTER, from the system's and the user's lpoptions files (real files in
// the test's HOME and CUPS_SERVERROOT), else from the scheduler; instances
// from the lpoptions files. Each case is also asked of the CUPS library's
// cupsGetDests2, in a thread of its own, whose settings it reads afresh.
#include "platform/queuelist.h"
#include "scopedenvironment.h"
#include "testprinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

// Runs during static initialisation, since the environment must be registered before the tests
// start. GoogleTest owns the object and deletes it, so the pointer is kept only to have something
// to initialise.
[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CupsEnvironment(kTestQueues));

// Also the expected order: the vectors are compared element by element, so the right names in
// another order fail.
const std::vector<std::string> kQueues = {"A4Margins600", "Letter300", "Res600x300"};

struct ListCase {
    const char* label;
    const char* lpdest;     // or null
    const char* printer;    // PRINTER, or null
    const char* systemFile; // $CUPS_SERVERROOT/lpoptions, or null
    const char* userFile;   // ~/.cups/lpoptions, or null
    std::vector<std::string> names;
    // Spelled as in `names`, with "/instance" where the default is an instance.
    std::string defaultName; // "" for none
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.label;
}

// Builds the library's answer in the same shape as ListQueues does, so that the two can be
// compared directly. The join ends the thread before `list` is returned, which is what makes
// capturing it by reference sound.
platform::QueueList AskLibcups() {
    platform::QueueList list;
    std::thread([&] {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < count; ++i) {
            // Taken before the push, the size is the index this destination is about to get: with
            // A4Margins600 already listed, a default Letter300 gets index 1.
            if (dests[i].is_default)
                list.defaultIndex = static_cast<int>(list.names.size());
            list.names.push_back(std::string(dests[i].name) +
                                 (dests[i].instance ? std::string("/") + dests[i].instance : ""));
        }
        // Frees the names and instances along with the array, so they have to be copied into
        // strings before this.
        cupsFreeDests(count, dests);
    }).join();
    return list;
}

// A negative index stands for no default and gives "". Comparing names instead of indexes keeps a
// failure readable, and at() throws on an index past the list.
std::string DefaultOf(const platform::QueueList& list) {
    return list.defaultIndex < 0 ? std::string()
                                 : list.names.at(static_cast<std::size_t>(list.defaultIndex));
}

class QueueList : public ::testing::TestWithParam<ListCase> {};

TEST_P(QueueList, IsTheCupsLibrarysDestinationList) {
    const ListCase& c = GetParam();
    // Set again for each case, because the cases that fall through to the scheduler expect
    // Letter300.
    Cups().SetDefault("Letter300");
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string userFile = std::string(std::getenv("HOME")) + "/.cups/lpoptions";
    QDir().mkpath(QString::fromStdString(std::string(std::getenv("HOME")) + "/.cups"));
    if (c.systemFile)
        std::ofstream(root.path().toStdString() + "/lpoptions") << c.systemFile;
    // The private HOME is shared by all cases, unlike the temporary server root, so a file left
    // there would change the next case's default.
    std::remove(userFile.c_str());
    if (c.userFile)
        std::ofstream(userFile) << c.userFile;
    ScopedEnvironment environment;
    environment.Set("CUPS_SERVERROOT", root.path().toUtf8().constData());
    environment.Set("LPDEST", c.lpdest);
    environment.Set("PRINTER", c.printer);

    const platform::QueueList listed = platform::ListQueues();
    std::remove(userFile.c_str());
    EXPECT_EQ(listed.names, c.names);
    EXPECT_EQ(DefaultOf(listed), c.defaultName);

    // Written a second time because it was removed after ListQueues; both sides must read the same
    // text.
    if (c.userFile)
        std::ofstream(userFile) << c.userFile;
    const platform::QueueList libcups = AskLibcups();
    std::remove(userFile.c_str());
    EXPECT_EQ(listed.names, libcups.names);
    EXPECT_EQ(DefaultOf(listed), DefaultOf(libcups));
}

// An instance is listed directly after its own queue.
const std::vector<std::string> kWithDraft = {"A4Margins600", "Letter300", "Letter300/draft",
                                             "Res600x300"};

// PRINTER=lp is passed over, so the scheduler's Letter300 stands. Once an lpoptions file has a
// Dest line but no default that can be used, there is no default at all, even though the scheduler
// has one; LPDEST naming the instance does not change that. An instance of a queue the scheduler
// lacks is not listed, and a name that differs only in case is listed as the file spells it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueList,
    ::testing::Values(
        ListCase{"TheSchedulersDefault", nullptr, nullptr, nullptr, nullptr, kQueues, "Letter300"},
        ListCase{"LpdestOverEverything", "Res600x300", "A4Margins600", "Default A4Margins600\n",
                 "Default A4Margins600\n", kQueues, "Res600x300"},
        ListCase{"Printer", nullptr, "A4Margins600", nullptr, nullptr, kQueues, "A4Margins600"},
        ListCase{"PrinterLpIsNoDefault", nullptr, "lp", nullptr, nullptr, kQueues, "Letter300"},
        ListCase{"TheSystemsLpoptions", nullptr, nullptr, "Default Res600x300\n", nullptr, kQueues,
                 "Res600x300"},
        ListCase{"TheUsersOverTheSystems", nullptr, nullptr, "Default Res600x300\n",
                 "# mine\nDefault A4Margins600 sides=one-sided\n", kQueues, "A4Margins600"},
        ListCase{"AnInstanceAsTheDefault", nullptr, nullptr, "Default Letter300/draft\n", nullptr,
                 kWithDraft, "Letter300/draft"},
        ListCase{"AnInstanceWithoutDefault", nullptr, nullptr, "Dest Letter300/draft copies=2\n",
                 nullptr, kWithDraft, ""},
        ListCase{"AnInstanceNamedByLpdest", "Letter300/draft", nullptr,
                 "Dest Letter300/draft copies=2\n", nullptr, kWithDraft, ""},
        ListCase{"AQueueTheSchedulerDoesNotHave", nullptr, nullptr, "Dest Gone/x\nDefault Gone\n",
                 nullptr, kQueues, ""},
        ListCase{"ANameInAnotherCase",
                 nullptr,
                 nullptr,
                 "Default letter300\n",
                 nullptr,
                 {"A4Margins600", "letter300", "Res600x300"},
                 "letter300"}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
