#pragma once
// How the printing system asks the user for a password: a prompt the
// window installs (a dialog of its own), since the printer layer builds no
// widget. With none installed the printing system's library asks as it
// does by itself (on the terminal, where there is one).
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
// The prompt installed, or an empty one.
const PasswordPrompt& InstalledPasswordPrompt();

} // namespace platform
