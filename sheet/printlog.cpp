/*
 * Gathers the log in memory, appending lines in the order of the calls: the job, the sizes, one
 * line per finished column, then the closing line. Nothing here checks that order or clears
 * earlier lines.
 */
#include "sheet/printlog.h"

namespace sheet {

void PrintLog::AddJob(const std::string& printerName, const std::string& kindName, int pageWidth,
                      int pageHeight, int pixelsPerInchX) {
    lines_.push_back(printerName);
    lines_.push_back(kindName);
    lines_.push_back("Printable area is X =" + std::to_string(pageWidth) +
                     " Y =" + std::to_string(pageHeight));
    lines_.push_back("dpi =" + std::to_string(pixelsPerInchX));
}

void PrintLog::AddSizes(const std::string& acrossText, const std::string& downText,
                        const std::string& widthText, const std::string& openingText,
                        const measure::TagDims& dims) {
    // The texts bring their own labels: "Tags Across = 2" and "Tags Down = 5" give "# of Tags
    // Across = 2 Tags Down = 5".
    lines_.push_back("# of " + acrossText + " " + downText);
    lines_.push_back("Tag size in inches is W =" + widthText + " L =" + openingText);
    lines_.push_back("Tag size in dots is W =" + std::to_string(dims.W) +
                     " L =" + std::to_string(dims.L));
}

void PrintLog::AddColumnFinished() {
    lines_.emplace_back("Finished drawing a column to printer.");
}

void PrintLog::AddDone() {
    lines_.emplace_back("Printing done.");
}

} // namespace sheet
