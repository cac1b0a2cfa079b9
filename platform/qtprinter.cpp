// Placeholder until the Qt/CUPS printer service is in: behaves as a system
// without printers.
#include "platform/error.h"
#include "platform/printer.h"

#include "sheet/recordingcanvas.h"

namespace platform {
namespace {
class NoPrinter : public PrinterService {
  public:
    const std::vector<std::string>& Printers() override { return names_; }
    int PrinterIndex() override { throw Error("There is no default printer currently selected"); }
    int PageWidth() override { return PrinterIndex(); }
    int PageHeight() override { return PrinterIndex(); }
    int PixelsPerInchX() override { return PrinterIndex(); }
    bool ExecuteSetupDialog(QWidget*) override { return PrinterIndex() != 0; }
    void BeginDoc() override { PrinterIndex(); }
    void EndDoc() override {}
    bool Printing() const override { return false; }
    sheet::Canvas& Canvas() override { return canvas_; }
    void SetPenColor(Rgb c) override { color_ = c; }
    Rgb PenColor() const override { return color_; }
    void SetPenWidth(int w) override { width_ = w; }
    int PenWidth() const override { return width_; }

  private:
    std::vector<std::string> names_;
    sheet::RecordingCanvas canvas_;
    Rgb color_ = 0;
    int width_ = 1;
};
} // namespace

std::unique_ptr<PrinterService> MakeSystemPrinter() { return std::make_unique<NoPrinter>(); }

} // namespace platform
