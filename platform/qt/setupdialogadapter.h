#pragma once
// The printer service's side of the set-up dialog: before a run it puts the
// selection on the QPrinter the dialog edits; after it, it reads back what
// the user confirmed, or undoes whatever a cancelled dialog left behind.
#include "core/setupdialog.h"
#include "platform/selection.h"

class QPrintDialog;
class QPrinter;

namespace platform {

class SetupDialogAdapter {
  public:
    explicit SetupDialogAdapter(QPrinter& printer) : printer_(printer) {}

    // The settings the dialog is made for and edits.
    QPrinter& Printer() { return printer_; }

    // Before a run: the dialog opens on `selection`.
    void Apply(const Selection& selection);
    // After `dialog` ran on Printer(): returns whether the user confirmed.
    // A confirmed choice is kept as Confirmed(); a cancelled one is undone
    // on the printer.
    bool ReadBack(const QPrintDialog& dialog);

    const Selection& Confirmed() const { return confirmed_; }
    // Whether the confirmed printer has the confirmed paper: Qt carries the
    // paper over to another printer even when that one does not have it.
    bool PaperOfPrinter() const { return paperOfPrinter_; }

  private:
    QPrinter& printer_;
    Selection applied_;
    Selection confirmed_;
    bool paperOfPrinter_ = false;
};

} // namespace platform
