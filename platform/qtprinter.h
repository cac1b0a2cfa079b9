#pragma once
// The system's printer service: the printers' list, the selection, the pen,
// and the pieces of the route that do the work: the queue list (queuelist),
// the queue's measurement (queuemeasure) and the job (printjob), on CUPS
// through its library (cups/), elsewhere through Qt Print Support (qt/).
// Qt's print dialog is the set-up dialog on both, over one QPrinter made
// when it first runs (setupdialogadapter); where Qt prints, the job's
// painter draws on that QPrinter in printer dots too.
//
// What asks the CUPS scheduler (the list, the measurement, the job's
// opening and hand-over) runs on the service's worker (schedulerworker);
// the service's own state is the calling thread's, and the worker's calls
// work on copies of it. While a call waits the window is served, so a
// handler may run in the middle of another's call: a second job is refused
// from the moment one begins, and a measurement of a selection changed
// meanwhile is not taken.
#include "core/printerservice.h"
#include "platform/lazyprinter.h"
#include "platform/printjob.h"
#include "platform/qt/setupdialogadapter.h"
#include "platform/queuelist.h"
#include "platform/queuemeasure.h"
#include "platform/schedulerworker.h"
#include "platform/selection.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class QtPrinter : public PrinterService {
  public:
    QtPrinter();
    ~QtPrinter() override;

    void ReadAhead() override;
    bool ReadingAhead() override;
    void WhenReadAhead(std::function<void()> then) override;

    const std::vector<std::string>& Printers() override;
    int PrinterIndex() override;
    int PageWidth() override;
    int PageHeight() override;
    int PixelsPerInchX() override;
    bool ExecuteSetupDialog(SetupDialog& dialog) override;
    void SelectPrinter(const std::string& name) override;
    void SetCopies(int copies) override { selection_.copies = copies; }
    void PrepareJob() override;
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
    class Ahead;

    void ListPrinters();
    void TakeList(const QueueList& queues);
    void TakeReadAhead();
    void EnsureMeasured();
    void MeasureAfresh();
    void TakeConfirmed();
    void ApplyPen();

    std::vector<std::string> names_;
    bool listed_ = false;
    int index_ = -1;
    bool paperFromDriver_ = false; // first use: take the driver's default paper

    LazyPrinter printer_;
    std::unique_ptr<SetupDialogAdapter> adapter_; // made with the dialog's first run
    Selection selection_;
    // Counts the changes of selection: a measurement asked for before one
    // is not the selection's.
    std::uint64_t selectionChanges_ = 0;
    QueueMeasure measure_;
    bool measured_ = false;

    PrintJob job_;
    bool printing_ = false;
    bool jobOnWorker_ = false; // the job's page is the worker's for now
    int lastJobId_ = 0;
    // The job PrepareJob opened on the worker, and the selection it is for.
    std::shared_ptr<SchedulerWorker::Call> preparedOpen_;
    std::uint64_t preparedFor_ = 0;
    Rgb penColor_ = 0;
    int penWidth_ = 1;

    // Made last, gone first: a call it runs may use what is above.
    SchedulerWorker worker_;
    std::shared_ptr<Ahead> ahead_; // the start's read, until taken
    std::shared_ptr<SchedulerWorker::Call> aheadCall_;
    std::exception_ptr aheadFailure_;     // its measurement's, not thrown yet
    std::unique_ptr<QObject> aheadWatch_; // runs WhenReadAhead's function
};

// The system's printer service (CUPS where there is one, else Qt Print Support).
std::unique_ptr<PrinterService> MakeSystemPrinter();

} // namespace platform
