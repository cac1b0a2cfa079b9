#include "bench/windows/defaultdestination.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

// libcups 2.4 marks its whole PPD interface deprecated, which CUPS's own
// raster filters still read their drivers with; so does the yardstick.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace bench {

namespace {

constexpr double kPointsPerInch = 72;

double Dots(double points, int dpi) {
    return points * dpi / kPointsPerInch;
}

// An extent's whole dots: the nearest, a half up, as CUPS's raster counts a
// page's.
int WholeDots(double points, int dpi) {
    return static_cast<int>(std::floor(Dots(points, dpi) + 0.5));
}

// The page of the marked paper at the marked resolution, the sheet in whole
// points.
platform::PdfPageSetup PageOf(const ppd_size_t& size, int dpi) {
    return {std::round(size.width),
            std::round(size.length),
            dpi,
            Dots(size.left, dpi),
            Dots(size.length - size.top, dpi),
            WholeDots(size.right - size.left, dpi),
            WholeDots(size.top - size.bottom, dpi)};
}

// The marked resolution's dots per inch ("600dpi", "600x600dpi"), 0 when
// the driver states none.
int ResolutionOf(ppd_file_t* ppd) {
    const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "Resolution");
    int dpi = 0;
    if (!marked || std::sscanf(marked->choice, "%d", &dpi) != 1)
        return 0;
    return dpi;
}

} // namespace

DefaultDestination::DefaultDestination() : reader_([this] { Read(); }) {}

DefaultDestination::~DefaultDestination() {
    if (reader_.joinable())
        reader_.join();
    cupsFreeDests(dest_ ? 1 : 0, dest_);
}

void DefaultDestination::Read() {
    try {
        dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest_)
            throw std::runtime_error(cupsLastErrorString());
        char file[1024] = "";
        time_t modified = 0;
        if (cupsGetPPD3(CUPS_HTTP_DEFAULT, dest_->name, &modified, file, sizeof file) !=
            HTTP_STATUS_OK)
            throw std::runtime_error(cupsLastErrorString());
        ppd_file_t* ppd = ppdOpenFile(file);
        unlink(file);
        if (!ppd)
            throw std::runtime_error(ppdErrorString(ppdLastError(nullptr)));
        ppdMarkDefaults(ppd);
        const ppd_size_t* size = ppdPageSize(ppd, nullptr);
        const int dpi = ResolutionOf(ppd);
        if (size && dpi > 0)
            page_ = PageOf(*size, dpi);
        ppdClose(ppd);
        if (!size || dpi <= 0)
            throw std::runtime_error("the driver states no paper or no resolution");
    } catch (const std::exception& failure) {
        failure_ = failure.what();
    }
}

void DefaultDestination::Wait() {
    if (reader_.joinable())
        reader_.join();
    if (!failure_.empty())
        throw std::runtime_error(failure_);
}

cups_dest_t* DefaultDestination::Dest() {
    Wait();
    return dest_;
}

const platform::PdfPageSetup& DefaultDestination::Page() {
    Wait();
    return page_;
}

} // namespace bench

#pragma GCC diagnostic pop
