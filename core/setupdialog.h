#pragma once
// The printer set-up dialog as the printer service sees it: something the
// window shows, modal, over the service's own print settings. The service
// decides whether it runs at all (a stand-in printer never shows it); the
// dialog itself is the window's, the settings it edits are the service's.
namespace platform {

// The service's side of one run: puts the selection on the settings the
// dialog edits and reads back what the user confirmed. Known only to the
// service and to the dialog that runs on it.
class SetupDialogAdapter;

class SetupDialog {
  public:
    virtual ~SetupDialog() = default;
    // Shows the dialog over the adapter's settings and hands the result to
    // it; returns whether the user confirmed.
    virtual bool Run(SetupDialogAdapter& adapter) = 0;
};

} // namespace platform
