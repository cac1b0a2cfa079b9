#pragma once
// The system's printer service on Qt Print Support: the printers' list, the
// selection, the pen, and the pieces that do the work: the queue's
// measurement (queuemeasure), the set-up dialog's adapter
// (setupdialogadapter) and the job (printjob). One QPrinter lives as long as
// the service, made on first use; a job's painter draws on it in printer
// dots. The printers' list and the first one's facts are asked for as the
// service is made, and taken at their first use.
#include "core/printerservice.h"
#include "platform/lazyprinter.h"
#include "platform/printjob.h"
#include "platform/queuelist.h"
#include "platform/queuemeasure.h"
#include "platform/selection.h"
#include "platform/setupdialogadapter.h"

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

    // The window lists the printers and measures the first one while it is
    // made: the printing system's answers are asked for now, to come
    // meanwhile.
    QueuesReadAhead readAhead_;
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

// The system's printer service (Qt Print Support, with CUPS where there is one).
std::unique_ptr<PrinterService> MakeSystemPrinter();

} // namespace platform
