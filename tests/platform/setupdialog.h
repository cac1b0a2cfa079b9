#pragma once
// Drives the printer service's real set-up dialog as a user would: picks a
// printer and copies on the dialog, paper, orientation and a driver option
// in its Properties dialog, then confirms or cancels.
#include "platform/qtprinter.h"

#include <string>

class QPrintDialog;

namespace testing_support {

struct SetupChoice {
    std::string printer;     // the printer to pick ("" keeps the one shown)
    std::string paper;       // the paper's name as the list shows it ("US Letter")
    bool landscape = false;  // pick landscape
    std::string driverValue; // a driver option's value as the list shows it ("300 DPI")
    int copies = 0;          // 0 keeps the number shown
    bool confirm = true;     // OK, or Cancel
};

// Runs ExecuteSetupDialog with the window's set-up dialog and makes
// `choice` in it; returns its result.
bool RunSetupDialog(platform::QtPrinter& printer, const SetupChoice& choice);

// The Qt dialog that RunSetupDialog last showed.
QPrintDialog& LastSetupDialog();

// Drops the set-up dialog before its printer service goes.
void ForgetSetupDialog();

} // namespace testing_support
