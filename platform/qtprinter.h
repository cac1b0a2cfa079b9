#pragma once
// The system's printer service: the printers' list, the selection, the pen,
// and the pieces of the route that do the work: the queue list (queuelist),
// the queue's measurement (queuemeasure) and the job (printjob), on CUPS
// through its library (cups/), elsewhere through Qt Print Support (qt/).
// Qt's print dialog is the set-up dialog on both, over one QPrinter made
// when it first runs (setupdialogadapter); where Qt prints, the job's
// painter draws on that QPrinter in printer dots too.
#include "core/printerservice.h"
#include "platform/lazyprinter.h"
#include "platform/printjob.h"
#include "platform/qt/setupdialogadapter.h"
#include "platform/queuelist.h"
#include "platform/queuemeasure.h"
#include "platform/selection.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class QtPrinter : public PrinterService {
  public:
    QtPrinter();
    ~QtPrinter() override;

    const std::vector<std::string>& Printers() override;
    int PrinterIndex() override;
    int PageWidth() override;
    int PageHeight() override;
    int PixelsPerInchX() override;
    bool ExecuteSetupDialog(SetupDialog& dialog) override;
    void SelectPrinter(const std::string& name) override;
    void SetCopies(int copies) override { selection_.copies = copies; }
    void BeginDoc() override;
    void EndDoc() override;
    bool Printing() const override { return printing_; }
    sheet::Canvas& Canvas() override { return job_.Canvas(); }
    void SetPenColor(Rgb color) override;
    Rgb PenColor() const override { return penColor_; }
    void SetPenWidth(int dots) override;
    int PenWidth() const override { return penWidth_; }

    // The number of copies the user chose; every job asks for them.
    int Copies() const { return selection_.copies; }
    // The scheduler's id of the last job handed over; 0 before the first
    // (and always where the job goes through Qt alone).
    int LastJobId() const { return lastJobId_; }

  private:
    void ListPrinters();
    void EnsureMeasured();
    void MeasureAfresh();
    void TakeConfirmed();

    std::vector<std::string> names_;
    bool listed_ = false;
    int index_ = -1;
    bool paperFromDriver_ = false; // first use: take the driver's default paper

    LazyPrinter printer_;
    std::unique_ptr<SetupDialogAdapter> adapter_; // made with the dialog's first run
    Selection selection_;
    QueueMeasure measure_;
    bool measured_ = false;

    PrintJob job_;
    bool printing_ = false;
    int lastJobId_ = 0;
    Rgb penColor_ = 0;
    int penWidth_ = 1;
};

// The system's printer service (CUPS where there is one, else Qt Print Support).
std::unique_ptr<PrinterService> MakeSystemPrinter();

} // namespace platform
