/*
 * Answers printer calls from values a test has set and records what was asked of it. The printer
 * is settled on first use and the page figures are copied on first read, so a later change to the
 * metrics goes unseen until a confirmed dialog or SelectPrinter drops the copy.
 */
#include "tests/support/fakeprinter.h"

#include "core/error.h"

namespace testing_support {

const std::vector<std::string>& FakePrinter::Printers() {
    return names;
}

int FakePrinter::PrinterIndex() {
    // Resolved once: with no names or a negative default it becomes -1, and calls keep throwing
    // until SelectPrinter names a printer.
    if (selected_ == -2) {
        if (names.empty() || defaultIndex < 0)
            selected_ = -1;
        else
            selected_ = defaultIndex;
    }
    if (selected_ < 0)
        throw platform::Error("There is no default printer currently selected");
    return selected_;
}

void FakePrinter::Measure() {
    PrinterIndex();
    if (!valid)
        throw platform::Error("Printer selected is not valid");
    if (!measured_) {
        current_ = metrics;
        measured_ = true;
    }
}

int FakePrinter::PageWidth() {
    Measure();
    return current_.pageWidth;
}
int FakePrinter::PageHeight() {
    Measure();
    return current_.pageHeight;
}
int FakePrinter::PixelsPerInchX() {
    Measure();
    return current_.pixelsPerInchX;
}

bool FakePrinter::ExecuteSetupDialog(platform::SetupDialog&) {
    PrinterIndex();
    ++dialogRuns;
    if (!dialogConfirms)
        return false;
    if (dialogSelects >= 0)
        selected_ = dialogSelects;
    if (dialogChangesMetrics)
        metrics = dialogMetrics;
    // Dropped even when the dialog changed nothing, so the next page figure is read from metrics
    // again.
    measured_ = false;
    return true;
}

void FakePrinter::SelectPrinter(const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            selected_ = static_cast<int>(i);
            measured_ = false;
            return;
        }
    }
    throw platform::Error("Printer \"" + name + "\" does not exist");
}

void FakePrinter::BeginDoc() {
    if (printing_)
        throw platform::Error("Printing in progress");
    PrinterIndex();
    if (!valid)
        throw platform::Error("Printer selected is not valid");
    printing_ = true;
    ++jobsBegun;
}

void FakePrinter::EndDoc() {
    // Runs while printing_ is still true; colour and width are recorded afterwards, with whatever
    // the callback set.
    if (duringJob)
        duringJob();
    jobColors.push_back(color_);
    jobPenWidths.push_back(width_);
    printing_ = false;
    ++jobsEnded;
}

FakePrinterScope::FakePrinterScope() {
    auto fake = std::make_unique<FakePrinter>();
    fake_ = fake.get();
    previous_ = platform::SetPrinter(std::move(fake));
}

FakePrinterScope::~FakePrinterScope() {
    platform::SetPrinter(std::move(previous_));
}

} // namespace testing_support
