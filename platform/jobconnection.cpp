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

// A request about a job on `queue`, carrying what the job would carry, as
// the CUPS library's own job requests do.
ipp_t* JobRequest(ipp_op_t operation, const std::string& queue, const std::string& title,
                  const Options& options) {
    ipp_t* request = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_PDF);
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [option, value] : options)
        count = cupsAddOption(option.c_str(), value.c_str(), count, &cupsOptions);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(count, cupsOptions);
    return request;
}

std::string ResourceOf(const std::string& queue) {
    return "/printers/" + queue;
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

Checked JobConnection::Validate(const std::string& name, const std::string& title,
                                const Options& options) {
    const std::string queue = QueueOf(name);
    const std::string resource = ResourceOf(queue);
    ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    // A connection that broke since the last job is opened afresh, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Connection())
            break;
        ippDelete(cupsDoRequest(http_, JobRequest(IPP_OP_VALIDATE_JOB, queue, title, options),
                                resource.c_str()));
        status = cupsLastError();
        if (!Unreachable())
            break;
        Drop();
    }
    Checked checked;
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return checked;
    checked.vanished = !http_ || status == IPP_STATUS_ERROR_NOT_FOUND || Unreachable();
    if (!checked.vanished)
        checked.refusal = cupsLastErrorString();
    return checked;
}

int JobConnection::Print(const std::string& name, const std::string& title, const Options& options,
                         const QByteArray& document, const std::function<void()>& whileSending) {
    const std::string queue = QueueOf(name);
    const std::string resource = ResourceOf(queue);
    ipp_t* request = JobRequest(IPP_OP_PRINT_JOB, queue, title, options);
    auto fail = [&](const std::string& reason) {
        ippDelete(request);
        if (Unreachable())
            Drop();
        Refused(queue, reason);
    };
    if (!Connection())
        fail("the printing system cannot be reached");
    if (cupsSendRequest(http_, request, resource.c_str(), CUPS_LENGTH_VARIABLE) !=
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
    ipp_t* response = cupsGetResponse(http_, resource.c_str());
    ipp_attribute_t* id =
        response ? ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job = id ? ippGetInteger(id, 0) : 0;
    ippDelete(response);
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE || job == 0)
        fail(cupsLastErrorString());
    ippDelete(request);
    return job;
}

JobConnection& Jobs() {
    static JobConnection jobs;
    return jobs;
}

} // namespace platform::cups

#endif
