#include "platform/serverlocation.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform::cups {

namespace {

// Where Debian's and most systems' scheduler listens, as their CUPS
// library is built.
constexpr const char* kDefaultSocket = "/run/cups/cups.sock";
constexpr int kDefaultPort = 631;

struct ClientSetup {
    std::string server;
    std::string encryption;
    std::string user;
};

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads the directives the program cares for from a client.conf: one a
// line, "Directive value", comments after '#'.
void ReadSetup(const std::string& file, ClientSetup& setup) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line.substr(0, line.find('#')));
        const std::size_t gap = line.find_first_of(" \t");
        if (gap == std::string::npos)
            continue;
        const std::string directive = line.substr(0, gap);
        const std::string value = Trimmed(line.substr(gap));
        if (strcasecmp(directive.c_str(), "ServerName") == 0)
            setup.server = value;
        else if (strcasecmp(directive.c_str(), "Encryption") == 0)
            setup.encryption = value;
        else if (strcasecmp(directive.c_str(), "User") == 0)
            setup.user = value;
    }
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : std::string();
}

bool InEnvironment(const char* name) {
    return std::getenv(name) != nullptr;
}

// A user's entry in the user database, by name or by id. The reentrant
// calls, since the scheduler is first asked on a thread of its own while
// the window, and the libraries it uses, may look users up too.
struct UserEntry {
    bool found = false;
    uid_t uid = 0;
    std::string name;
    std::string home;
};

template <class Lookup> UserEntry LookUp(Lookup lookup) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    while (lookup(&entry, buffer.data(), buffer.size(), &result) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    UserEntry user;
    if (result) {
        user.found = true;
        user.uid = result->pw_uid;
        user.name = result->pw_name;
        user.home = result->pw_dir;
    }
    return user;
}

UserEntry UserNamed(const char* name) {
    return LookUp([name](passwd* entry, char* buffer, std::size_t size, passwd** result) {
        return getpwnam_r(name, entry, buffer, size, result);
    });
}

UserEntry ThisUser() {
    return LookUp([](passwd* entry, char* buffer, std::size_t size, passwd** result) {
        return getpwuid_r(getuid(), entry, buffer, size, result);
    });
}

// The login name: USER when it is this user's, else the user database's.
std::string LoginName() {
    if (const char* named = std::getenv("USER")) {
        const UserEntry user = UserNamed(named);
        if (user.found && user.uid == getuid())
            return user.name;
    }
    const UserEntry user = ThisUser();
    return user.found ? user.name : "unknown";
}

int DefaultPort() {
    if (!InEnvironment("IPP_PORT"))
        return kDefaultPort;
    const int port = std::atoi(std::getenv("IPP_PORT"));
    return port > 0 ? port : kDefaultPort;
}

// A program running with another user's rights takes no folders from the
// environment, as the CUPS library does not.
bool Elevated() {
    return (geteuid() != getuid() && getuid() != 0) || getegid() != getgid();
}

} // namespace

std::string ServerLocation::ServerRoot() {
    const std::string root = Elevated() ? std::string() : Environment("CUPS_SERVERROOT");
    return root.empty() ? "/etc/cups" : root;
}

std::string ServerLocation::Home() {
    if (!Elevated() && InEnvironment("HOME"))
        return Environment("HOME");
    return ThisUser().home;
}

ServerLocation ServerLocation::Find() {
    const std::string root = ServerRoot();
    const std::string home = Home();
    ClientSetup setup;
    ReadSetup(root + "/client.conf", setup);
    ReadSetup(home + "/.cups/client.conf", setup);
    if (InEnvironment("CUPS_ENCRYPTION"))
        setup.encryption = Environment("CUPS_ENCRYPTION");
    if (InEnvironment("CUPS_SERVER"))
        setup.server = Environment("CUPS_SERVER");
    if (InEnvironment("CUPS_USER"))
        setup.user = Environment("CUPS_USER");
    if (setup.server.empty())
        setup.server = access(kDefaultSocket, R_OK) == 0 ? kDefaultSocket : "localhost";

    ServerLocation location;
    location.encryptionRequired = strcasecmp(setup.encryption.c_str(), "required") == 0 ||
                                  strcasecmp(setup.encryption.c_str(), "always") == 0;
    location.user = setup.user.empty() ? LoginName() : setup.user;
    location.port = DefaultPort();
    std::string server = setup.server;
    if (server[0] == '/') {
        location.socketPath = server;
        return location;
    }
    // "host:port/version=2.0": the version asks for nothing this program
    // would send differently.
    const std::size_t options = server.rfind('/');
    if (options != std::string::npos)
        server.erase(options);
    const std::size_t colon = server.rfind(':');
    if (colon != std::string::npos && server.find(']', colon) == std::string::npos &&
        colon + 1 < server.size() && std::isdigit(static_cast<unsigned char>(server[colon + 1]))) {
        location.port = std::atoi(server.c_str() + colon + 1);
        server.erase(colon);
    }
    if (server.size() > 2 && server.front() == '[' && server.back() == ']')
        server = server.substr(1, server.size() - 2);
    location.host = server;
    return location;
}

bool ServerLocation::IsLocal() const {
    return !socketPath.empty() || strcasecmp(host.c_str(), "localhost") == 0 ||
           host.rfind("127.", 0) == 0 || host == "::1";
}

} // namespace platform::cups
