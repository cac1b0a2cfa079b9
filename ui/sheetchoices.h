#pragma once
// What one sheet is printed from: the window's controls, or the options of a
// print from the command line. The print asks for each as it needs it.
#include "sheet/outlines.h"

#include <string>

namespace ui {

class SheetChoices {
  public:
    virtual ~SheetChoices() = default;

    // The kind's name in the log: "Rectangle", "Rounded Corners", "Oval/Circle".
    virtual std::string KindName(sheet::Kind kind) const = 0;
    // The tag's width and the opening's size in size steps.
    virtual int WidthSteps() const = 0;
    virtual int OpeningSteps() const = 0;
    // The log's count and size texts as the window shows them ("Tags Across =
    // 4", "2.000"); asked once the printer has just been measured.
    virtual std::string AcrossText() const = 0;
    virtual std::string DownText() const = 0;
    virtual std::string WidthText() const = 0;
    virtual std::string OpeningText() const = 0;
    // Asked afresh for every tag.
    virtual bool OpeningTicked() = 0;
    virtual bool PunchHoleTicked() = 0;
};

} // namespace ui
