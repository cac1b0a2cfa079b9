#pragma once
// The log of one print, line by line: the printer, the kind, the printable
// area, the resolution, the counts and sizes as the window shows them, the
// print's own tag size in dots, one line per finished column, and the closing
// line. The lines are UTF-8 text; writing them to the log file is the
// platform's (platform/logwriter.h).
#include "measure/sizes.h"

#include <string>
#include <vector>

namespace sheet {

class PrintLog {
  public:
    // Lines 1 to 4: the printer's name, the kind's name,
    // "Printable area is X =<width> Y =<height>" and "dpi =<resolution>".
    void AddJob(const std::string& printerName, const std::string& kindName, int pageWidth,
                int pageHeight, int pixelsPerInchX);

    // Lines 5 to 7: "# of <across text> <down text>",
    // "Tag size in inches is W =<width text> L =<opening text>" (the second
    // value is the opening's text, as the window shows it) and
    // "Tag size in dots is W =<W> L =<L>" with the print's own W and L.
    void AddSizes(const std::string& acrossText, const std::string& downText,
                  const std::string& widthText, const std::string& openingText,
                  const measure::TagDims& dims);

    // "Finished drawing a column to printer."
    void AddColumnFinished();
    // "Printing done."
    void AddDone();

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

} // namespace sheet
