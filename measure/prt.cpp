#include "measure/prt.h"

#include "core/printer.h"

namespace measure {

TPrinterMetrics PrinterMetrics;

void ReadPrinterMetrics() {
    platform::PrinterService& printer = platform::Printer();
    // Each field is stored as soon as it is known: a failure further on
    // leaves the earlier ones replaced and the later ones as they were.
    const int index = printer.PrinterIndex();
    PrinterMetrics.PrinterName = printer.Printers().at(static_cast<std::size_t>(index));
    PrinterMetrics.PageWidth = printer.PageWidth();
    PrinterMetrics.PageHeight = printer.PageHeight();
    PrinterMetrics.PixelsPerInchX = printer.PixelsPerInchX();
}

} // namespace measure
