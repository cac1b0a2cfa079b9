#include "platform/joboptions.h"

namespace platform {

JobOptions JobOptionsFor(const Selection& selection, QPrinter::DuplexMode duplex) {
    JobOptions options;
    options.emplace_back("media", selection.paper.key().toStdString());
    if (selection.copies > 1) {
        options.emplace_back("copies", std::to_string(selection.copies));
        if (selection.collate)
            options.emplace_back("Collate", "True");
    }
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        options.emplace_back("sides", "one-sided");
        break;
    }
    if (selection.orientation == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    for (int i = 0; i + 1 < selection.driverOptions.size(); i += 2)
        options.emplace_back(selection.driverOptions.at(i).toStdString(),
                             selection.driverOptions.at(i + 1).toStdString());
    return options;
}

} // namespace platform
