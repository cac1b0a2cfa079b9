#pragma once
// The selected printer's measurements, as the window and the print use them.
#include <string>

namespace measure {

struct TPrinterMetrics {
    std::string PrinterName;
    int PageWidth = 0;      // printable width in printer dots
    int PageHeight = 0;     // printable height in printer dots
    int PixelsPerInchX = 0; // horizontal resolution; serves both directions
};

// The one record, alive for the whole run; zeros and an empty name until the
// first successful read. Only ReadPrinterMetrics writes it.
extern TPrinterMetrics PrinterMetrics;

// Refills PrinterMetrics from platform::Printer(), field by field in order:
// the name, then the width and height, then the resolution. Every failure of
// the printer service passes to the caller; fields already stored stay.
void ReadPrinterMetrics();

} // namespace measure
