#include "bench/windows/destjob.h"

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// How long the connection may take to open.
constexpr int kConnectMilliseconds = 30000;

void Fail(const char* step) {
    throw std::runtime_error(std::string(step) + ": " + cupsLastErrorString());
}

} // namespace

DestJob::~DestJob() {
    cupsFreeDestInfo(info_);
    httpClose(http_);
}

int DestJob::Print(cups_dest_t* dest, const QByteArray& document) {
    if (!http_) {
        // To the scheduler the user's settings name (CUPS_SERVER,
        // client.conf), on its domain socket where it has one:
        // cupsConnectDest would go by the host name in the queue's URI
        // (localhost, over TCP), which misses a scheduler that listens on
        // its socket alone, as the benchmark's does.
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectMilliseconds, nullptr);
        if (!http_)
            Fail("httpConnect2");
        info_ = cupsCopyDestInfo(http_, dest);
        if (!info_)
            Fail("cupsCopyDestInfo");
    }
    int job = 0;
    if (cupsCreateDestJob(http_, dest, info_, &job, nullptr, 0, nullptr) != IPP_STATUS_OK)
        Fail("cupsCreateDestJob");
    if (cupsStartDestDocument(http_, dest, info_, job, nullptr, CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        Fail("cupsStartDestDocument");
    if (cupsWriteRequestData(http_, document.constData(),
                             static_cast<std::size_t>(document.size())) != HTTP_STATUS_CONTINUE)
        Fail("cupsWriteRequestData");
    if (cupsFinishDestDocument(http_, dest, info_) != IPP_STATUS_OK)
        Fail("cupsFinishDestDocument");
    return job;
}

} // namespace bench
