#include "platform/passwordprompt.h"

#include <utility>

namespace platform {

namespace {
PasswordPrompt& Installed() {
    static PasswordPrompt prompt;
    return prompt;
}
} // namespace

void SetPasswordPrompt(PasswordPrompt prompt) {
    Installed() = std::move(prompt);
}

const PasswordPrompt& InstalledPasswordPrompt() {
    return Installed();
}

} // namespace platform
