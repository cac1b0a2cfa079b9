#include "platform/cups/cupsjob.h"

#include "core/error.h"

#include <algorithm>

namespace platform::cups {

namespace {

// The page goes in pieces of this size, the window's events handled
// between them.
constexpr qsizetype kPiece = 32768;

bool Accepted(ipp_status_t status) {
    return status == IPP_STATUS_OK || status == IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED;
}

} // namespace

CupsJob::CupsJob(http_t* http, Destination& destination) : http_(http), destination_(destination) {}

CupsJob::~CupsJob() = default;

void CupsJob::Refused() {
    throw Error("Printer \"" + destination_.Name() +
                "\" refused the job: " + cupsLastErrorString());
}

int CupsJob::Create(const JobOptions& options) {
    cups_dinfo_t* info = http_ ? destination_.Info(http_) : nullptr;
    if (!info)
        Refused();
    cups_option_t* encoded = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &encoded);
    const ipp_status_t status =
        cupsCreateDestJob(http_, destination_.Get(), info, &id_, "", count, encoded);
    cupsFreeOptions(count, encoded);
    if (!Accepted(status) || id_ <= 0) {
        id_ = 0;
        Refused();
    }
    return id_;
}

void CupsJob::SendDocument(const QByteArray& document, const std::function<void()>& whileSending) {
    cups_dinfo_t* info = destination_.Info(http_);
    if (cupsStartDestDocument(http_, destination_.Get(), info, id_, "", CUPS_FORMAT_PDF, 0, nullptr,
                              1) != HTTP_STATUS_CONTINUE)
        Refused();
    for (qsizetype at = 0; at < document.size(); at += kPiece) {
        whileSending();
        const qsizetype piece = std::min(kPiece, document.size() - at);
        if (cupsWriteRequestData(http_, document.constData() + at,
                                 static_cast<std::size_t>(piece)) != HTTP_STATUS_CONTINUE)
            Refused();
    }
    whileSending();
}

void CupsJob::Finish() {
    const ipp_status_t status =
        cupsFinishDestDocument(http_, destination_.Get(), destination_.Info(http_));
    if (!Accepted(status))
        Refused();
    finished_ = true;
}

bool CupsJob::Cancel() {
    if (id_ <= 0 || finished_)
        return true;
    if (!Cancel(http_, destination_.Queue(), id_))
        return false;
    id_ = 0;
    return true;
}

bool CupsJob::Cancel(http_t* http, const std::string& queue, int id) {
    const ipp_status_t status = cupsCancelJob2(http, queue.c_str(), id, 0);
    // One the scheduler has ended already needs no cancelling.
    return Accepted(status) || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
           status == IPP_STATUS_ERROR_NOT_FOUND;
}

} // namespace platform::cups
