#pragma once
// What the program needs of a printer driver's PPD, read from its text the
// way libcups reads it (ppdOpen, ppdMarkDefaults, ppdPageSize) without
// libcups: which paper is the default, whether the asked paper is offered,
// how a landscape page is turned, and whether libcups would open the text
// at all. The paper's figures are the driver's exact decimals (PaperInPpd).
#include "platform/printablearea.h"

#include <optional>
#include <string>

namespace platform {

struct DriverFacts {
    std::string defaultPaper;      // the PageSize choice ppdMarkDefaults marks ("Letter", "A4")
    std::optional<PaperBox> paper; // the asked paper (the default one when paperName is empty),
                                   // when the driver offers it
    int landscapeTurn = -90;       // how the driver turns a landscape page: 90 only for
                                   // *LandscapeOrientation: Plus90, as libcups counts it
};

// Reads a PPD's text as libcups's ppdOpen, ppdMarkDefaults and ppdPageSize
// read it. Throws platform::Error whose message is the reason and line, in
// the words libcups's ppdErrorString gives ("... on line N"), for a text
// libcups would refuse to open.
DriverFacts ReadDriverFacts(const std::string& ppdText, const std::string& paperName);

} // namespace platform
