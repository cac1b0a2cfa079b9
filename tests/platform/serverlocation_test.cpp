// Where the scheduler is and who asks it, from the environment and real
// client.conf files in a folder of the test's own, each case also asked of
// the CUPS library (in a thread of its own, whose settings it reads afresh).
#include "platform/serverlocation.h"
#include "scopedenvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>
#include <thread>

namespace {

using platform::cups::ServerLocation;

struct LocationCase {
    const char* label;
    const char* server;     // CUPS_SERVER, or null
    const char* port;       // IPP_PORT, or null
    const char* encryption; // CUPS_ENCRYPTION, or null
    const char* user;       // CUPS_USER, or null
    const char* homeConf;   // ~/.cups/client.conf, or null
    const char* systemConf; // $CUPS_SERVERROOT/client.conf, or null
    // When this is "default", the `host` given in the case is not used: the test works out both
    // from whether the socket is there.
    std::string socket;     // expected; "default" for the scheduler's own when it is there
    std::string host;
    int expectedPort;
    bool required;
    std::string expectedUser; // "" for the login name
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.label;
}

// The library's answers to the same questions, held as copies that outlive the thread that asked.
struct Libcups {
    std::string server;
    int port = 0;
    std::string user;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
};

Libcups AskLibcups() {
    Libcups asked;
    std::thread([&] {
        // Copied into strings inside the thread, because libcups returns pointers to settings it
        // keeps for that thread.
        asked.server = cupsServer();
        asked.port = ippPort();
        asked.user = cupsUser();
        asked.encryption = cupsEncryption();
    }).join();
    return asked;
}

// A stream does not create folders, so the part before the last slash is made first: for
// "/x/home/.cups/client.conf" that is "/x/home/.cups". The path must contain a slash.
void Write(const std::string& file, const char* text) {
    QDir().mkpath(QString::fromStdString(file.substr(0, file.rfind('/'))));
    std::ofstream(file) << text;
}

class Location : public ::testing::TestWithParam<LocationCase> {};

TEST_P(Location, IsFoundAsTheCupsLibraryFindsIt) {
    const LocationCase& c = GetParam();
    // A new folder for each case, so no client.conf of another case or of the real user is found.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string home = folder.path().toStdString() + "/home";
    const std::string root = folder.path().toStdString() + "/root";
    QDir().mkpath(QString::fromStdString(home));
    // Null means that no file exists, which is not the same as an empty one. The server root
    // folder itself is made only when a system file is written.
    if (c.homeConf)
        Write(home + "/.cups/client.conf", c.homeConf);
    if (c.systemConf)
        Write(root + "/client.conf", c.systemConf);
    testing_support::ScopedEnvironment environment;
    // Set before Find and before the library's thread starts, as both read the environment when
    // asked.
    environment.Set("HOME", home.c_str());
    environment.Set("CUPS_SERVERROOT", root.c_str());
    environment.Set("CUPS_SERVER", c.server);
    environment.Set("IPP_PORT", c.port);
    environment.Set("CUPS_ENCRYPTION", c.encryption);
    environment.Set("CUPS_USER", c.user);

    const ServerLocation found = ServerLocation::Find();
    std::string socket = c.socket;
    std::string host = c.host;
    // Depends on the machine running the test: a readable socket gives its path and an empty host,
    // otherwise the path is empty and the host is "localhost".
    if (socket == "default") {
        const bool there = access("/run/cups/cups.sock", R_OK) == 0;
        socket = there ? "/run/cups/cups.sock" : "";
        host = there ? "" : "localhost";
    }
    EXPECT_EQ(found.socketPath, socket);
    EXPECT_EQ(found.host, host);
    EXPECT_EQ(found.port, c.expectedPort);
    EXPECT_EQ(found.encryptionRequired, c.required);
    // The login name comes from the password database by user id, not from the environment. The
    // assertion stops the test before a null entry is dereferenced.
    const passwd* login = getpwuid(getuid());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(found.user, c.expectedUser.empty() ? login->pw_name : c.expectedUser);

    const Libcups libcups = AskLibcups();
    std::string server = libcups.server;
    // The library keeps the brackets round an IPv6 address and Find drops them: "[::1]" has 5
    // characters, and the 3 from position 1 are "::1".
    if (server.size() > 2 && server.front() == '[')
        server = server.substr(1, server.size() - 2);
    // cupsServer returns either a socket path or a host in one string, while Find keeps them
    // apart, with an empty path when a host is used.
    EXPECT_EQ(found.socketPath.empty() ? found.host : found.socketPath, server);
    EXPECT_EQ(found.port, libcups.port);
    EXPECT_EQ(found.user, libcups.user);
    // Required and Always both count as required; the other two modes do not.
    EXPECT_EQ(found.encryptionRequired, libcups.encryption == HTTP_ENCRYPTION_REQUIRED ||
                                            libcups.encryption == HTTP_ENCRYPTION_ALWAYS);
}

// Several cases fix which source wins. A port in CUPS_SERVER beats IPP_PORT (8631, not 9999), and
// an IPP_PORT that is no number leaves 631. Files are merged setting by setting: with both
// present, the host comes from the user's file (homehost) while the user, which that file does not
// name, comes from the system's (bob). The environment can also weaken a file: IfRequested undoes
// its "Encryption Required".
INSTANTIATE_TEST_SUITE_P(
    Cases, Location,
    ::testing::Values(
        LocationCase{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "default", "",
                     631, false, ""},
        LocationCase{"SocketInEnvironment", "/srv/cups.sock", nullptr, nullptr, nullptr, nullptr,
                     nullptr, "/srv/cups.sock", "", 631, false, ""},
        LocationCase{"HostAndPortInEnvironment", "printhost:8631", "9999", nullptr, nullptr,
                     nullptr, nullptr, "", "printhost", 8631, false, ""},
        LocationCase{"HostWithIppPort", "printhost", "9999", nullptr, nullptr, nullptr, nullptr, "",
                     "printhost", 9999, false, ""},
        LocationCase{"IppPortNotANumber", "printhost", "many", nullptr, nullptr, nullptr, nullptr,
                     "", "printhost", 631, false, ""},
        LocationCase{"VersionAfterTheHost", "printhost:8631/version=1.1", nullptr, nullptr, nullptr,
                     nullptr, nullptr, "", "printhost", 8631, false, ""},
        LocationCase{"IPv6Address", "[::1]:8631", nullptr, nullptr, nullptr, nullptr, nullptr, "",
                     "::1", 8631, false, ""},
        LocationCase{"UserFileOverSystemFile", nullptr, nullptr, nullptr, nullptr,
                     "# mine\nServerName homehost\n", "ServerName roothost\nUser bob\n", "",
                     "homehost", 631, false, "bob"},
        LocationCase{"SystemFile", nullptr, nullptr, nullptr, nullptr, nullptr,
                     "servername roothost:700\n", "", "roothost", 700, false, ""},
        LocationCase{"EnvironmentOverFiles", "envhost", nullptr, nullptr, "alice",
                     "ServerName homehost\nUser carol\n", nullptr, "", "envhost", 631, false,
                     "alice"},
        LocationCase{"EncryptionRequiredInAFile", "printhost", nullptr, nullptr, nullptr,
                     "Encryption Required\n", nullptr, "", "printhost", 631, true, ""},
        LocationCase{"EncryptionAlwaysInTheEnvironment", "printhost", nullptr, "Always", nullptr,
                     nullptr, nullptr, "", "printhost", 631, true, ""},
        LocationCase{"EnvironmentLiftsTheFilesEncryption", "printhost", nullptr, "IfRequested",
                     nullptr, nullptr, "Encryption Required\n", "", "printhost", 631, false, ""}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
