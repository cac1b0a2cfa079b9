#pragma once
// A printer service for tests of the window and the print: printers,
// measurements and failures are set by the test; drawing goes to a
// recording canvas. Its set-up dialog is never shown: the test says how a
// run of it ends.
#include "core/printer.h"
#include "core/recordingcanvas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class FakePrinter : public platform::PrinterService {
  public:
    struct Metrics {
        int pageWidth = 4800;
        int pageHeight = 6600;
        int pixelsPerInchX = 600;
    };

    // --- set by the test ---
    std::vector<std::string> names{"Test Printer"};
    int defaultIndex = 0; // -1: no default printer
    Metrics metrics;      // what a read measures
    bool valid = true;    // false: "Printer selected is not valid"
    // The set-up dialog: return value and what a confirmed dialog selects.
    bool dialogConfirms = false;
    int dialogSelects = -1; // index to select when confirmed (-1: keep)
    Metrics dialogMetrics;  // metrics after a confirmed dialog
    bool dialogChangesMetrics = false;
    // Runs inside EndDoc, as the printing system's abort callback would.
    std::function<void()> duringJob;

    // --- seen by the test ---
    sheet::RecordingCanvas canvas;
    int dialogRuns = 0;
    int jobsBegun = 0;
    int jobsEnded = 0;
    int copies = 1;
    std::vector<platform::Rgb> jobColors; // pen colour at each EndDoc
    std::vector<int> jobPenWidths;        // pen width at each EndDoc

    const std::vector<std::string>& Printers() override;
    int PrinterIndex() override;
    int PageWidth() override;
    int PageHeight() override;
    int PixelsPerInchX() override;
    bool ExecuteSetupDialog(platform::SetupDialog& dialog) override;
    void SelectPrinter(const std::string& name) override;
    void SetCopies(int c) override { copies = c; }
    void BeginDoc() override;
    void EndDoc() override;
    bool Printing() const override { return printing_; }
    sheet::Canvas& Canvas() override { return canvas; }
    void SetPenColor(platform::Rgb c) override { color_ = c; }
    platform::Rgb PenColor() const override { return color_; }
    void SetPenWidth(int w) override { width_ = w; }
    int PenWidth() const override { return width_; }

  private:
    void Measure();
    int selected_ = -2; // -2: not chosen yet
    bool measured_ = false;
    Metrics current_;
    bool printing_ = false;
    platform::Rgb color_ = 0;
    int width_ = 1;
};

// Installs a FakePrinter as the process's printer service for one test and
// puts the previous service back afterwards.
class FakePrinterScope {
  public:
    FakePrinterScope();
    ~FakePrinterScope();
    FakePrinterScope(const FakePrinterScope&) = delete;
    FakePrinterScope& operator=(const FakePrinterScope&) = delete;
    FakePrinter& printer() { return *fake_; }

  private:
    FakePrinter* fake_;
    std::unique_ptr<platform::PrinterService> previous_;
};

} // namespace testing_support
