#include "platform/cups/connection.h"

#include "core/error.h"
#include "platform/passwordprompt.h"
#include "platform/validity.h"

#include <algorithm>
#include <string>
#include <thread>

namespace platform::cups {

namespace {

using Clock = std::chrono::steady_clock;

// One step asks the scheduler one thing. A scheduler on this machine or the
// network answers within a second, a job's page (some tens of kilobytes)
// included; one that must first ask a network printer for its capabilities
// takes a few. A person looks at a window that does not respond for about
// ten seconds before deciding that it hangs, so that is as long as a step
// may take.
constexpr std::chrono::milliseconds kStepLimit{10000};

// A scheduler starting again is asked once more after this pause.
constexpr std::chrono::milliseconds kRetryPause{100};

// While the scheduler is silent, libcups asks whether to wait on this often.
constexpr double kWaitSliceSeconds = 0.1;

std::chrono::milliseconds& Limit() {
    static std::chrono::milliseconds limit = kStepLimit;
    return limit;
}

// The connection whose step runs on this thread: a password asked for
// there begins its step again.
thread_local Connection* stepping = nullptr;

} // namespace

std::chrono::milliseconds StepLimit() {
    return Limit();
}

void SetStepLimit(std::chrono::milliseconds limit) {
    Limit() = limit;
}

const char* Connection::AskPassword(const char* prompt, http_t* http, const char*, const char*,
                                    void*) {
    static std::string password;
    const PasswordPrompt& ask = InstalledPasswordPrompt();
    if (!ask)
        return nullptr;
    const std::optional<SignIn> answer = ask(prompt ? prompt : "", cupsUser());
    if (stepping && stepping->http_ == http)
        stepping->Resume();
    if (!answer)
        return nullptr;
    // The user name the prompt returns is the one libcups signs in with.
    cupsSetUser(answer->user.c_str());
    password = answer->password;
    return password.c_str();
}

void ThrowIfShutOut() {
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_CUPS_PKI:
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
        throw Error(cupsLastErrorString());
    default:
        break;
    }
}

Connection::~Connection() {
    if (stepping == this)
        stepping = nullptr;
    Close();
}

int Connection::StillWaiting(http_t*, void* data) {
    auto& connection = *static_cast<Connection*>(data);
    if (Clock::now() < connection.deadline_)
        return 1;
    connection.silent_ = true;
    return 0;
}

void Connection::Resume() {
    deadline_ = Clock::now() + Limit();
}

http_t* Connection::Http() {
    Resume();
    silent_ = false;
    stepping = this;
    // The prompt installed now answers (libcups's own, on the terminal,
    // where none is). libcups keeps the callback per thread: it is set on
    // the thread that uses the connection.
    cupsSetPasswordCB2(InstalledPasswordPrompt() ? AskPassword : nullptr, nullptr);
    if (!http_)
        Open();
    return http_;
}

void Connection::Open() {
    // The scheduler the user's settings name (CUPS_SERVER, client.conf), on
    // its domain socket where it has one. cupsConnectDest would connect by
    // the host name in a queue's URI (localhost, over TCP), which misses a
    // scheduler that listens on its socket alone and signs in without the
    // socket's peer credentials.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(std::max<long long>(left.count(), 1)), nullptr);
    if (!http_) {
        silent_ = Clock::now() >= deadline_;
        return;
    }
    httpSetTimeout(http_,
                   std::min(kWaitSliceSeconds, std::chrono::duration<double>(Limit()).count() / 4),
                   StillWaiting, this);
}

http_t* Connection::Again() {
    Close();
    while (!silent_ && Clock::now() + kRetryPause < deadline_) {
        std::this_thread::sleep_for(kRetryPause);
        Open();
        if (http_)
            return http_;
    }
    return nullptr;
}

void Connection::CheckLastRequest() {
    const ipp_status_t status = cupsLastError();
    if (silent_ || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
        status == IPP_STATUS_ERROR_INTERNAL)
        Close();
}

void Connection::ThrowIfSilent() {
    if (!silent_)
        return;
    Close();
    throw Error(kNoAnswer);
}

void Connection::Close() {
    if (http_)
        httpClose(http_);
    http_ = nullptr;
}

// The connection lives as long as the process: a worker still inside a
// request when the program ends (a scheduler held still) goes on using it
// while the statics are destroyed.
Connection& Scheduler() {
    static Connection* const connection = new Connection;
    return *connection;
}

} // namespace platform::cups
