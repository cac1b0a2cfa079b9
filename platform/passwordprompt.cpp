#include "platform/passwordprompt.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <mutex>
#include <utility>

namespace platform {

namespace {

struct Installed {
    std::mutex mutex;
    PasswordPrompt prompt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

PasswordPrompt CurrentPrompt() {
    Installed& installed = Current();
    const std::lock_guard<std::mutex> lock(installed.mutex);
    return installed.prompt;
}

// The installed prompt, on the application's thread. The caller waits in a
// blocking queued call: the application's thread answers it from its event
// loop (it waits in one for every call of the worker), and its dialog runs
// a loop of its own there. With no application there is nobody to ask.
std::optional<SignIn> AskOnApplicationThread(const std::string& prompt, const std::string& user) {
    const PasswordPrompt ask = CurrentPrompt();
    QCoreApplication* app = QCoreApplication::instance();
    if (!ask || !app)
        return std::nullopt;
    if (QThread::currentThread() == app->thread())
        return ask(prompt, user);
    std::optional<SignIn> answer;
    QMetaObject::invokeMethod(
        app, [&] { answer = ask(prompt, user); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

void SetPasswordPrompt(PasswordPrompt prompt) {
    Installed& installed = Current();
    const std::lock_guard<std::mutex> lock(installed.mutex);
    installed.prompt = std::move(prompt);
}

PasswordPrompt InstalledPasswordPrompt() {
    if (!CurrentPrompt())
        return PasswordPrompt();
    return AskOnApplicationThread;
}

} // namespace platform
