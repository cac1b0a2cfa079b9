#include "platform/jobconnection.h"

#ifdef BRELLOC_HAVE_CUPS

#include "core/error.h"

#include <cups/cups.h>

#include <algorithm>

namespace platform::cups {

namespace {

// A queue named with an instance ("queue/instance") is the queue.
std::string QueueOf(const std::string& name) {
    return name.substr(0, name.find('/'));
}

constexpr int kConnectMilliseconds = 30000;
constexpr std::size_t kPiece = 32768;

[[noreturn]] void Refused(const std::string& queue, const std::string& reason) {
    throw Error("Printer \"" + queue + "\" refused the job: " + reason);
}

// The request could not be made at all, as when the scheduler is gone.
bool Unreachable() {
    const ipp_status_t status = cupsLastError();
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

} // namespace

JobConnection::~JobConnection() {
    Drop();
}

http_t* JobConnection::Connection() {
    if (!http_)
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectMilliseconds, nullptr);
    return http_;
}

void JobConnection::Drop() {
    if (http_)
        httpClose(http_);
    http_ = nullptr;
}

bool JobConnection::CancelNow(const std::string& queue, int job) {
    if (!Connection())
        return false;
    if (cupsCancelJob2(http_, QueueOf(queue).c_str(), job, 0) == IPP_STATUS_OK)
        return true;
    if (Unreachable()) {
        Drop();
        return false;
    }
    return true; // the scheduler answered: the job is gone or already ended
}

void JobConnection::Cancel(const std::string& queue, int job) {
    if (!CancelNow(queue, job))
        leftovers_.emplace_back(queue, job);
}

void JobConnection::CancelLeftovers() {
    auto still = std::remove_if(leftovers_.begin(), leftovers_.end(), [this](const auto& left) {
        return CancelNow(left.first, left.second);
    });
    leftovers_.erase(still, leftovers_.end());
}

Created JobConnection::Create(const std::string& name, const std::string& title,
                              const Options& options) {
    const std::string queue = QueueOf(name);
    CancelLeftovers();
    Created created;
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [option, value] : options)
        count = cupsAddOption(option.c_str(), value.c_str(), count, &cupsOptions);
    // A connection that broke since the last job is opened afresh, once.
    for (int attempt = 0; attempt < 2 && created.job == 0; ++attempt) {
        if (!Connection())
            break;
        created.job = cupsCreateJob(http_, queue.c_str(), title.c_str(), count, cupsOptions);
        if (created.job == 0 && Unreachable())
            Drop();
        else
            break;
    }
    cupsFreeOptions(count, cupsOptions);
    if (created.job == 0) {
        const ipp_status_t status = cupsLastError();
        created.vanished = !http_ || status == IPP_STATUS_ERROR_NOT_FOUND || Unreachable();
        if (!created.vanished)
            created.refusal = cupsLastErrorString();
    }
    return created;
}

void JobConnection::Send(const std::string& name, int job, const QByteArray& document,
                         const std::function<void()>& whileSending) {
    const std::string queue = QueueOf(name);
    auto fail = [&](const std::string& reason) {
        // The job was made but never got its page: take it away again.
        if (Unreachable())
            Drop();
        Cancel(queue, job);
        Refused(queue, reason);
    };
    if (!Connection())
        fail("the printing system cannot be reached");
    if (cupsStartDocument(http_, queue.c_str(), job, "", CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        fail(cupsLastErrorString());
    const auto size = static_cast<std::size_t>(document.size());
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kPiece, size - at);
        if (length > 0 &&
            cupsWriteRequestData(http_, document.constData() + at, length) != HTTP_STATUS_CONTINUE)
            fail(cupsLastErrorString());
        at += length;
        whileSending();
    } while (at < size);
    if (cupsFinishDocument(http_, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(cupsLastErrorString());
}

JobConnection& Jobs() {
    static JobConnection jobs;
    return jobs;
}

} // namespace platform::cups

#endif
