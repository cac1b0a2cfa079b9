#pragma once
// The real window on a private CUPS with one printer (600 dpi, US Letter,
// a printable area of 4800 x 6600 dots), its Print clicked as a user would,
// and the scheduler asked over one connection of the benchmark's own.
#include "core/recordingcanvas.h"
#include "sheet/outlines.h"
#include "tests/support/errorboxes.h"
#include "tests/support/privatecups.h"
#include "ui/taghangers1.h"

#include <QTemporaryDir>

#include <functional>

#include <cups/cups.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

class PrintBench {
  public:
    static constexpr const char* kQueue = "Tags600";

    PrintBench();
    ~PrintBench();

    // The densest sheet: 8 steps, "Oval/Circle"; the default one: 32 steps,
    // "Rectangle". Both marks stay ticked.
    void ChooseDensest();
    void ChooseDefault();

    // Clicks Print and returns the job's id, once the click has returned.
    int ClickPrint();
    // Waits until the scheduler has completed the job; throws when it ends
    // another way.
    void WaitCompleted(int job);
    // The bytes of the queue's last captured job.
    QByteArray Captured() const;
    // What the window's settings draw on the page, by the sheet code itself.
    std::vector<sheet::CanvasCall> SheetCalls() const;
    // Throws when an error box came up.
    void CheckNoBox() const;

  private:
    QTemporaryDir logFolder_;
    std::unique_ptr<testing_support::PrivateCups> cups_;
    std::unique_ptr<testing_support::ErrorBoxes> boxes_;
    std::unique_ptr<TForm1> window_;
    http_t* http_ = nullptr;
};

// Makes the application (offscreen unless QT_QPA_PLATFORM says otherwise)
// and the bench, and runs `rounds` with it and the number of rounds asked.
int RunPrintBench(int argc, char** argv, const std::function<void(PrintBench&, int)>& rounds);

} // namespace bench
