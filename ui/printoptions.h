#pragma once
// A print from the command line: its choices, as the options gave them or
// as the window starts, fixed before anything is asked of the printer.
#include "core/printerservice.h"
#include "ui/sheetchoices.h"

#include <string>

namespace ui {

// The window's up-downs, as its form sets them: the width from 8 to 128
// steps, starting at 32; the opening from 4 steps up to the width less
// measure::kOpeningStepsBelowWidth, starting at 20.
inline constexpr int kWidthStepsMin = 8;
inline constexpr int kWidthStepsMax = 128;
inline constexpr int kWidthStepsStart = 32;
inline constexpr int kOpeningStepsMin = 4;
inline constexpr int kOpeningStepsStart = 20;

// The largest opening for a width, as the window's opening up-down allows
// it: never below the up-down's minimum.
int OpeningStepsMax(int widthSteps);

class PrintOptions : public SheetChoices {
  public:
    std::string printer; // empty: the default destination
    sheet::Kind kind = sheet::Kind::Rectangle;
    int widthSteps = kWidthStepsStart;
    int openingSteps = kOpeningStepsStart;
    bool opening = true;
    bool punchHole = true;
    platform::Rgb color = 0x000000;
    int copies = 1;

    std::string KindName(sheet::Kind k) const override;
    int WidthSteps() const override { return widthSteps; }
    int OpeningSteps() const override { return openingSteps; }
    // From the measurements just read, as the window would show them.
    std::string AcrossText() const override;
    std::string DownText() const override;
    std::string WidthText() const override;
    std::string OpeningText() const override;
    bool OpeningTicked() override { return opening; }
    bool PunchHoleTicked() override { return punchHole; }
};

} // namespace ui
