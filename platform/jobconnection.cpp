/*
 * Asks a queue whether it would take a job, or sends it one, over an IppClient that is either the
 * connection's own or shared. Validate and Print build their request through the same JobRequest,
 * so the check covers what is later sent, apart from the attributes kept for Print-Job. They
 * differ in how they fail: Validate puts a refusal or a client failure into its result, while
 * Print throws Error.
 */
#include "platform/jobconnection.h"

#ifdef BRELLOC_HAVE_CUPS

#include "core/error.h"
#include "platform/ippclient.h"

namespace platform::cups {

namespace {

constexpr std::size_t kPiece = 32768;

[[noreturn]] void Refused(const std::string& queue, const std::string& reason) {
    throw Error("Printer \"" + queue + "\" refused the job: " + reason);
}

// A request about a job on `queue`, carrying what the job would carry.
IppMessage JobRequest(IppClient& client, int operation, const std::string& queue,
                      const std::string& title, const Options& options) {
    IppMessage request = client.Request(operation);
    request.AddText(tag::kOperation, tag::kUri, "printer-uri", client.PrinterUri(queue));
    request.AddText(tag::kOperation, tag::kName, "job-name", title);
    request.AddText(tag::kOperation, tag::kMimeType, "document-format", "application/pdf");
    // Has to come last: it may open the job group, and the operation attributes must stand
    // together before it.
    AddJobAttributes(request, options);
    return request;
}

} // namespace

// client_ points to what own_ holds, so own_ has to be initialised first, which the order of
// declaration in the class decides.
JobConnection::JobConnection() : own_(std::make_unique<IppClient>()), client_(own_.get()) {}

// The shared client is not owned and must outlive the connection.
JobConnection::JobConnection(IppClient& shared) : client_(&shared) {}

JobConnection::~JobConnection() = default;

Checked JobConnection::Validate(const std::string& name, const std::string& title,
                                const Options& options) {
    const std::string queue = IppClient::QueueOf(name);
    Checked checked;
    try {
        const IppMessage answer =
            client_->Send(JobRequest(*client_, op::kValidateJob, queue, title, options),
                          IppClient::ResourceOf(queue));
        if (IppClient::Succeeded(answer))
            return checked;
        // A missing queue is reported as vanished, without a refusal text.
        checked.vanished = answer.code == kStatusNotFound;
        if (!checked.vanished)
            checked.refusal = IppClient::Reason(answer);
    } catch (const IppClient::Failure& failure) {
        // A scheduler that only speaks encrypted is there, and says why not.
        checked.vanished = !failure.Encryption();
        if (failure.Encryption())
            checked.refusal = failure.what();
    }
    return checked;
}

int JobConnection::Print(const std::string& name, const std::string& title, const Options& options,
                         const QByteArray& document, const std::function<void()>& whileSending) {
    const std::string queue = IppClient::QueueOf(name);
    IppMessage answer;
    try {
        answer = client_->Send(JobRequest(*client_, op::kPrintJob, queue, title, options),
                               IppClient::ResourceOf(queue), document.constData(),
                               static_cast<std::size_t>(document.size()), kPiece, whileSending);
    } catch (const IppClient::Failure& failure) {
        Refused(queue, failure.what());
    }
    const IppAttribute* id = answer.Find("job-id", tag::kInteger);
    // Success alone is not enough: an answer without an integer job-id leaves job at 0 and counts
    // as refused.
    const int job = id && !id->values.empty() ? id->values[0].number : 0;
    if (!IppClient::Succeeded(answer) || job == 0)
        Refused(queue, IppClient::Reason(answer));
    return job;
}

JobConnection& Jobs() {
    // Made on the first call and kept until the program ends, around the client that Scheduler
    // returns.
    static JobConnection jobs(Scheduler());
    return jobs;
}

} // namespace platform::cups

#endif
