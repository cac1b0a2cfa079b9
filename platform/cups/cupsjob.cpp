#include "platform/cups/cupsjob.h"

#include "core/error.h"
#include "platform/validity.h"

#include <algorithm>
#include <cstring>

namespace platform::cups {

namespace {

// The page goes in pieces of this size, `whileSending` run between them.
constexpr qsizetype kPiece = 32768;

bool Accepted(ipp_status_t status) {
    return status == IPP_STATUS_OK || status == IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED;
}

// A request about the jobs of `queue`, as this user.
ipp_t* JobRequest(ipp_op_t operation, const std::string& queue,
                  std::initializer_list<const char*> wanted) {
    ipp_t* request = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(wanted.size()), nullptr, wanted.begin());
    return request;
}

// A job the scheduler made and waits for the document of (Create-Job's
// job, before its last document).
bool WaitsForDocument(ipp_attribute_t* reasons) {
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i)
        if (std::strcmp(ippGetString(reasons, i, nullptr), "job-incoming") == 0)
            return true;
    return false;
}

} // namespace

CupsJob::CupsJob(Connection& connection, Destination& destination)
    : connection_(connection), destination_(destination) {}

CupsJob::~CupsJob() = default;

void CupsJob::Refused() {
    const ipp_status_t status = cupsLastError();
    // libcups leaves the last status as it was when no answer came at all.
    answerMissing_ = connection_.Silent() || Accepted(status) ||
                     status == IPP_STATUS_ERROR_INTERNAL ||
                     status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    if (answerMissing_)
        connection_.Close(); // whatever comes later on it is no answer to the next request
    connection_.ThrowIfSilent();
    if (Accepted(status))
        throw Error(kClosed);
    // A queue deleted since it was found: the job has no printer.
    if (id_ <= 0 && status == IPP_STATUS_ERROR_NOT_FOUND)
        throw Error(kNotValid);
    throw Error("Printer \"" + destination_.Name() +
                "\" refused the job: " + cupsLastErrorString());
}

int CupsJob::Create(const JobOptions& options) {
    http_ = connection_.Http();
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
    const bool answered = !connection_.Silent() && httpGetStatus(http_) == HTTP_STATUS_OK;
    if (answered && !Accepted(status)) {
        id_ = 0;
        Refused();
    }
    if (answered && id_ > 0)
        return id_;
    // The answer told no id, or went missing: the job may have been made
    // all the same, and is looked for, on a fresh connection where the
    // answer went missing.
    id_ = 0;
    if (connection_.Silent())
        Refused();
    if (!answered) {
        connection_.Close();
        http_ = connection_.Http();
    }
    id_ = http_ ? FindMadeJob(http_) : 0;
    if (id_ > 0)
        return id_;
    connection_.CheckLastRequest();
    connection_.ThrowIfSilent();
    if (!answered)
        throw Error(kClosed);
    throw Error("Printer \"" + destination_.Name() + "\" took the job without telling its number");
}

int CupsJob::FindMadeJob(http_t* http) const {
    ipp_t* request =
        JobRequest(IPP_OP_GET_JOBS, destination_.Queue(), {"job-id", "job-state-reasons"});
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 "not-completed");
    ipp_t* response = cupsDoRequest(http, request, "/");
    // Each job's attributes are a group of their own, the groups parted by
    // a nameless separator.
    int newest = 0;
    int id = 0;
    bool waiting = false;
    auto endOfJob = [&] {
        if (waiting)
            newest = std::max(newest, id);
        id = 0;
        waiting = false;
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        const char* name = ippGetName(attribute);
        if (!name)
            endOfJob();
        else if (std::strcmp(name, "job-id") == 0)
            id = ippGetInteger(attribute, 0);
        else if (std::strcmp(name, "job-state-reasons") == 0)
            waiting = WaitsForDocument(attribute);
    }
    endOfJob();
    ippDelete(response);
    return newest;
}

void CupsJob::SendDocument(const QByteArray& document, const std::function<void()>& whileSending) {
    http_ = connection_.Http();
    cups_dinfo_t* info = http_ ? destination_.Info(http_) : nullptr;
    if (!info || cupsStartDestDocument(http_, destination_.Get(), info, id_, "", CUPS_FORMAT_PDF, 0,
                                       nullptr, 1) != HTTP_STATUS_CONTINUE)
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
    // The same connection as the document's, its time limit begun afresh.
    http_ = connection_.Http();
    const ipp_status_t status =
        cupsFinishDestDocument(http_, destination_.Get(), destination_.Info(http_));
    if (!Accepted(status) || connection_.Silent() || httpGetStatus(http_) != HTTP_STATUS_OK)
        Refused();
    finished_ = true;
}

CupsJob::Fate CupsJob::AskFate() {
    if (id_ <= 0)
        return Fate::Unknown;
    // A scheduler starting again (its connection closed, or refused) is
    // asked again while the step has time left.
    ipp_t* response = nullptr;
    for (http_t* http = connection_.Http(); !response; http = connection_.Again()) {
        if (!http)
            return Fate::Unknown;
        ipp_t* request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, destination_.Queue(),
                                    {"job-state", "job-state-reasons", "job-state-message"});
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id_);
        response = cupsDoRequest(http, request, "/");
    }
    const ipp_status_t status = cupsLastError();
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (!Accepted(status) || !state) {
        ippDelete(response);
        if (status == IPP_STATUS_ERROR_NOT_FOUND) {
            fateReason_ = cupsLastErrorString();
            finished_ = true; // nothing there to cancel
            return Fate::Ended;
        }
        connection_.CheckLastRequest();
        return Fate::Unknown;
    }
    Fate fate = Fate::Taken;
    switch (ippGetInteger(state, 0)) {
    case IPP_JSTATE_HELD:
        if (WaitsForDocument(ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)))
            fate = Fate::Waiting;
        break;
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED: {
        fate = Fate::Ended;
        finished_ = true;
        const char* message =
            ippGetString(ippFindAttribute(response, "job-state-message", IPP_TAG_TEXT), 0, nullptr);
        const char* reason = ippGetString(
            ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD), 0, nullptr);
        fateReason_ = message && *message ? message
                      : reason            ? reason
                                          : ippEnumString("job-state", ippGetInteger(state, 0));
        break;
    }
    default: // pending, processing, stopped with its printer, completed
        break;
    }
    if (fate == Fate::Taken)
        finished_ = true;
    ippDelete(response);
    return fate;
}

bool CupsJob::Cancel() {
    if (id_ <= 0 || finished_)
        return true;
    http_t* http = connection_.Http();
    const bool cancelled = http && Cancel(http, destination_.Queue(), id_);
    connection_.CheckLastRequest();
    if (cancelled)
        id_ = 0;
    return cancelled;
}

bool CupsJob::Cancel(http_t* http, const std::string& queue, int id) {
    const ipp_status_t status = cupsCancelJob2(http, queue.c_str(), id, 0);
    // One the scheduler has ended already needs no cancelling.
    return Accepted(status) || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
           status == IPP_STATUS_ERROR_NOT_FOUND;
}

} // namespace platform::cups
