#include "platform/cups/ppddriver.h"

#include "core/error.h"

// libcups 2.4 marks the PPD API deprecated; CUPS's own filters, which read
// PPDs as this does, define this empty to use it. The 2.4.2 headers mark
// the calls through another macro, so their warnings are off here alone.
#define _PPD_DEPRECATED
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace platform::cups {

namespace {

struct PpdCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

[[noreturn]] void CannotRead(const Destination& destination, const std::string& why) {
    throw Error("Cannot read the driver of printer \"" + destination.Name() + "\": " + why);
}

// The dots per inch across of a resolution keyword ("600dpi", "600x300dpi").
int DpiOf(const char* keyword) {
    int dpi = 0;
    if (!keyword || std::sscanf(keyword, "%d", &dpi) != 1)
        return 0;
    return dpi;
}

void MarkDialogChoices(ppd_file_t* ppd, const QStringList& driverOptions) {
    cups_option_t* options = nullptr;
    int count = 0;
    for (int i = 0; i + 1 < driverOptions.size(); i += 2)
        count = cupsAddOption(driverOptions.at(i).toUtf8().constData(),
                              driverOptions.at(i + 1).toUtf8().constData(), count, &options);
    cupsMarkOptions(ppd, count, options);
    cupsFreeOptions(count, options);
}

} // namespace

PpdDriver::~PpdDriver() {
    for (const auto& [queue, kept] : kept_)
        Drop(kept);
}

void PpdDriver::Drop(const Kept& kept) {
    if (kept.descriptor >= 0)
        close(kept.descriptor);
    else if (!kept.file.empty())
        unlink(kept.file.c_str());
}

std::string PpdDriver::Fetch(http_t* http, const std::string& queue) {
    Kept& kept = kept_[queue];
    // A new file each time: given the kept one, cupsGetPPD3 empties it
    // before it learns that the driver has not changed. libcups stores the
    // driver in a file; on Linux that file is in memory, so that a print
    // needs no temporary folder and leaves nothing behind.
    Kept fetched;
    char file[1024] = {};
#ifdef __linux__
    fetched.descriptor = memfd_create("brelloc-ppd", MFD_CLOEXEC);
    if (fetched.descriptor >= 0)
        std::snprintf(file, sizeof file, "/proc/self/fd/%d", fetched.descriptor);
#endif
    time_t modified = kept.modified;
    http_status_t status = cupsGetPPD3(http, queue.c_str(), &modified, file, sizeof file);
    fetched.file = file;
    struct stat written {};
    if (status == HTTP_STATUS_OK && fetched.descriptor >= 0 &&
        (fstat(fetched.descriptor, &written) != 0 || written.st_size == 0)) {
        // Where the scheduler's own copy is readable here, libcups does not
        // fetch it but links a file to it, which a file in memory cannot
        // be: libcups makes the link where it makes its files.
        Drop(fetched);
        fetched = Kept();
        char link[1024] = {};
        modified = kept.modified;
        status = cupsGetPPD3(http, queue.c_str(), &modified, link, sizeof link);
        fetched.file = link;
    }
    if (status != HTTP_STATUS_OK)
        Drop(fetched);
    if (status == HTTP_STATUS_NOT_MODIFIED)
        return kept.file;
    if (status == HTTP_STATUS_OK) {
        Drop(kept);
        kept = fetched;
        // The time is a whole second, and a driver changed later within
        // that second would look unchanged: a second earlier is asked.
        kept.modified = modified - 1;
        return kept.file;
    }
    Drop(kept);
    kept_.erase(queue);
    if (status == HTTP_STATUS_NOT_FOUND)
        return std::string();
    throw Error("Cannot fetch the driver of printer \"" + queue + "\": " + cupsLastErrorString());
}

std::optional<DriverPaper> PpdDriver::Paper(http_t* http, Destination& destination,
                                            const std::string& paperName,
                                            const QStringList& driverOptions) {
    const std::string file = Fetch(http, destination.Queue());
    if (file.empty())
        return std::nullopt;
    const std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(file.c_str()));
    if (!ppd) {
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        CannotRead(destination,
                   std::string(ppdErrorString(status)) + " on line " + std::to_string(line) + ".");
    }
    ppdMarkDefaults(ppd.get());
    cups_dest_t* dest = destination.Get();
    cupsMarkOptions(ppd.get(), dest->num_options, dest->options);
    MarkDialogChoices(ppd.get(), driverOptions);

    const ppd_size_t* size =
        ppdPageSize(ppd.get(), paperName.empty() ? nullptr : paperName.c_str());
    if (!size)
        return std::nullopt;
    DriverPaper paper;
    paper.name = size->name;
    paper.box = {size->width, size->length, size->left, size->bottom, size->right, size->top};
    if (const ppd_choice_t* marked = ppdFindMarkedChoice(ppd.get(), "Resolution"))
        paper.dpi = DpiOf(marked->choice);
    if (paper.dpi <= 0)
        if (const ppd_attr_t* standard = ppdFindAttr(ppd.get(), "DefaultResolution", nullptr))
            paper.dpi = DpiOf(standard->value);
    paper.landscapeTurn = ppd->landscape;
    return paper;
}

PpdDriver& Drivers() {
    static PpdDriver drivers;
    return drivers;
}

} // namespace platform::cups

#pragma GCC diagnostic pop
