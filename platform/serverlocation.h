#pragma once
// Where the CUPS scheduler is and who asks it, found as the CUPS library
// finds them: CUPS_SERVER, else ServerName in ~/.cups/client.conf, then in
// /etc/cups/client.conf (CUPS_SERVERROOT names another folder), else the
// scheduler's own domain socket when it is there, else localhost; the port
// from the name ("host:631"), else IPP_PORT, else 631. The user is
// CUPS_USER, else User in client.conf, else the login name.
#include <string>

namespace platform::cups {

struct ServerLocation {
    std::string socketPath; // a domain socket, when the scheduler is one
    std::string host;       // else its host and port
    int port = 631;
    bool encryptionRequired = false; // the client set-up demands TLS
    std::string user;

    // Found afresh from the environment and the client set-up files.
    static ServerLocation Find();

    // The folder of the system's CUPS set-up files (/etc/cups, or
    // CUPS_SERVERROOT) and the user's home, whose .cups folder holds the
    // user's: what the environment says, unless the program runs with
    // another user's rights.
    static std::string ServerRoot();
    static std::string Home();

    // Whether the scheduler runs on this machine, as a domain socket or at
    // a loopback address.
    bool IsLocal() const;
};

} // namespace platform::cups
