#pragma once
// How the printing system asks the user for a password: a prompt the
// window installs (a dialog of its own), since the printer layer builds no
// widget. With none installed the printing system's library asks as it
// does by itself (on the terminal, where there is one).
//
// libcups asks on the thread of the request, the printer service's worker;
// the prompt always runs on the application's thread, where widgets live:
// asked from another thread, that thread waits until it has answered.
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct SignIn {
    std::string user;
    std::string password;
};

// Asked with the printing system's words for what wants the password and
// the user name it would sign in as; nothing when the user cancels, which
// makes the request fail.
using PasswordPrompt =
    std::function<std::optional<SignIn>(const std::string& prompt, const std::string& user)>;

// Installs the prompt for every later request (an empty one removes it).
void SetPasswordPrompt(PasswordPrompt prompt);
// The prompt installed, asked on the application's thread from whichever
// thread calls it; an empty one when none is installed.
PasswordPrompt InstalledPasswordPrompt();

} // namespace platform
