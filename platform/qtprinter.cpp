#include "platform/qtprinter.h"

#include "core/error.h"
#include "platform/queuelist.h"
#include "platform/schedulerreach.h"
#include "platform/validity.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

namespace platform {

namespace {

// Runs `step` again for as long as the scheduler is there but silent past a
// step's time, until `giveUp` is set: the start does not take a scheduler
// that is slow to answer for none.
template <class Step> auto Patiently(Step step, const std::atomic<bool>& giveUp) {
    for (;;) {
        try {
            return step();
        } catch (const Error& failure) {
            if (giveUp || std::strcmp(failure.what(), kNoAnswer) != 0)
                throw;
        }
    }
}

} // namespace

// The start's read, on the worker: the list, then the first selected
// printer measured with its driver's paper. It keeps its answers (and its
// failures) for the service to take, and holds nothing of the service, so
// that it may outlive it.
class QtPrinter::Ahead {
  public:
    void Read(const std::atomic<bool>& giveUp) {
        reached_.set_value(ReachScheduler());
        try {
            queues = Patiently([] { return ListQueues(); }, giveUp);
        } catch (...) {
            listFailure = std::current_exception();
            return;
        }
        const int first = queues.FirstSelected();
        if (first < 0)
            return;
        selection.printer = QString::fromStdString(queues.names[static_cast<std::size_t>(first)]);
        paperFromDriver = true;
        try {
            LazyPrinter unused; // made only where Qt prints, which reads nothing ahead
            measure = Patiently(
                [this, &unused] { return MeasureQueue(selection, paperFromDriver, unused); },
                giveUp);
            measured = true;
        } catch (...) {
            measureFailure = std::current_exception();
            return;
        }
        // The first Print then asks only for its job.
        PrintJob::Prepare(selection);
    }
    // Whether the scheduler could be reached; returns once that is known.
    bool Reached() { return reachedAnswer_.get(); }

    QueueList queues;
    std::exception_ptr listFailure;
    Selection selection;
    bool paperFromDriver = false;
    QueueMeasure measure;
    bool measured = false;
    std::exception_ptr measureFailure;

  private:
    std::promise<bool> reached_;
    std::shared_future<bool> reachedAnswer_ = reached_.get_future().share();
};

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

void QtPrinter::ReadAhead() {
    // Where Qt prints there is no worker, and its printer wants the application.
    if (ahead_ || listed_ || !worker_.OwnThread())
        return;
    auto ahead = std::make_shared<Ahead>();
    const std::atomic<bool>* giveUp = &worker_.GivingUp();
    aheadCall_ = worker_.Start([ahead, giveUp] { ahead->Read(*giveUp); });
    ahead_ = std::move(ahead);
}

bool QtPrinter::ReadingAhead() {
    if (!ahead_)
        return false;
    // A scheduler that cannot be reached ends the read right after: its
    // failure is the start's, at once.
    if (!ahead_->Reached())
        SchedulerWorker::Wait(aheadCall_);
    return !SchedulerWorker::Ended(aheadCall_);
}

void QtPrinter::WhenReadAhead(std::function<void()> then) {
    if (!ahead_) {
        then();
        return;
    }
    aheadWatch_ = SchedulerWorker::WhenEnded(aheadCall_, std::move(then));
}

const std::vector<std::string>& QtPrinter::Printers() {
    ListPrinters();
    return names_;
}

void QtPrinter::ListPrinters() {
    if (!listed_ && ahead_)
        TakeReadAhead();
    if (listed_)
        return;
    // A list the printing system refused (a sign-in cancelled) is not
    // made: the next use asks again.
    const QueueList queues = worker_.Run([] { return ListQueues(); });
    if (!listed_) // not listed by a handler that ran meanwhile
        TakeList(queues);
}

void QtPrinter::TakeList(const QueueList& queues) {
    listed_ = true;
    names_ = queues.names;
    if (queues.FirstSelected() >= 0) {
        index_ = queues.FirstSelected();
        selection_.printer = QString::fromStdString(names_[static_cast<std::size_t>(index_)]);
        paperFromDriver_ = true;
        ++selectionChanges_;
    }
}

void QtPrinter::TakeReadAhead() {
    const std::shared_ptr<Ahead> ahead = ahead_;
    SchedulerWorker::Wait(aheadCall_);
    if (ahead_ != ahead)
        return; // taken by a handler that ran meanwhile
    ahead_.reset();
    if (ahead->listFailure)
        std::rethrow_exception(ahead->listFailure);
    TakeList(ahead->queues);
    if (index_ < 0 || selection_.printer != ahead->selection.printer)
        return;
    // The selection's measurement, as MeasureAfresh would have made it
    // now; its failure is the first measurement's.
    aheadFailure_ = ahead->measureFailure;
    if (!ahead->measured)
        return;
    selection_.paper = ahead->selection.paper;
    selection_.media = ahead->selection.media;
    paperFromDriver_ = ahead->paperFromDriver;
    measure_ = ahead->measure;
    measured_ = true;
}

int QtPrinter::PrinterIndex() {
    ListPrinters();
    if (index_ < 0)
        throw Error("There is no default printer currently selected");
    return index_;
}

int QtPrinter::PageWidth() {
    EnsureMeasured();
    return measure_.width;
}

int QtPrinter::PageHeight() {
    EnsureMeasured();
    return measure_.height;
}

int QtPrinter::PixelsPerInchX() {
    EnsureMeasured();
    return measure_.dpi;
}

void QtPrinter::EnsureMeasured() {
    PrinterIndex();
    // Measured again when the selection changed while it was measured.
    while (!measured_)
        MeasureAfresh();
}

void QtPrinter::MeasureAfresh() {
    if (aheadFailure_) {
        const std::exception_ptr failure = aheadFailure_;
        aheadFailure_ = nullptr;
        std::rethrow_exception(failure);
    }
    const std::uint64_t asked = selectionChanges_;
    Selection selection = selection_;
    bool paperFromDriver = paperFromDriver_;
    const QueueMeasure measured = worker_.Run([&selection, &paperFromDriver, this] {
        return MeasureQueue(selection, paperFromDriver, printer_);
    });
    if (asked != selectionChanges_)
        return;
    selection_.paper = selection.paper;
    selection_.media = selection.media;
    paperFromDriver_ = paperFromDriver;
    measure_ = measured;
    measured_ = true;
}

bool QtPrinter::ExecuteSetupDialog(SetupDialog& dialog) {
    PrinterIndex();
    if (paperFromDriver_) {
        // The dialog should open on the driver's paper, even before any
        // read; a printer that cannot be measured still gets its dialog.
        try {
            EnsureMeasured();
        } catch (const Error&) {
        }
    }
    if (!adapter_)
        adapter_ = std::make_unique<SetupDialogAdapter>(printer_.Get());
    adapter_->Apply(selection_);
    const bool confirmed = dialog.Run(*adapter_);
    if (confirmed)
        TakeConfirmed();
    return confirmed;
}

void QtPrinter::SelectPrinter(const std::string& name) {
    ListPrinters();
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) {
        // A network printer the list does not hold yet may be there.
        const bool there = worker_.Run([&name] { return HasQueue(name); });
        if (!there)
            throw Error("Printer \"" + name + "\" does not exist");
        found = std::find(names_.begin(), names_.end(), name);
        if (found == names_.end())
            found = names_.insert(names_.end(), name);
    }
    index_ = static_cast<int>(found - names_.begin());
    selection_.printer = QString::fromStdString(name);
    paperFromDriver_ = true;
    measured_ = false;
    ++selectionChanges_;
    aheadFailure_ = nullptr;
}

void QtPrinter::TakeConfirmed() {
    const QString before = selection_.printer;
    selection_ = adapter_->Confirmed();
    const std::string name = selection_.printer.toStdString();
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) // a printer added since the list was made
        found = names_.insert(names_.end(), name);
    index_ = static_cast<int>(found - names_.begin());
    // A printer that lacks the paper Qt carried over gets its own default.
    paperFromDriver_ = selection_.printer != before && !adapter_->PaperOfPrinter();
    measured_ = false;
    ++selectionChanges_;
    aheadFailure_ = nullptr;
}

void QtPrinter::PrepareJob() {
    // Only a job on a printer measured already, which needs nothing of the
    // window first.
    if (printing_ || preparedOpen_ || !measured_ || ahead_ || !worker_.OwnThread())
        return;
    const Selection selection = selection_;
    const QueueMeasure measure = measure_;
    jobOnWorker_ = true;
    preparedFor_ = selectionChanges_;
    preparedOpen_ =
        worker_.Start([this, selection, measure] { job_.Open(printer_, selection, measure); });
    worker_.Start([this, selection] { job_.Create(selection); });
    // The kernel often wakes the worker on this thread's processor, where it
    // would wait until this thread next sleeps (after the notice's paint and
    // the drawing) before it asks for the job. Giving way once lets it send
    // its request at once, a moment's work, and wait for the answer while
    // the notice paints; with a processor of its own it has begun already.
    std::this_thread::yield();
}

void QtPrinter::BeginDoc() {
    if (printing_)
        throw Error("Printing in progress");
    // A job is in progress from here: a Print handled while this one waits
    // for the scheduler is refused.
    printing_ = true;
    struct Opening {
        bool& printing;
        bool& onWorker;
        bool opened = false;
        ~Opening() {
            onWorker = false;
            printing = opened;
        }
    } opening{printing_, jobOnWorker_};
    EnsureMeasured();
    const std::shared_ptr<SchedulerWorker::Call> prepared = std::move(preparedOpen_);
    jobOnWorker_ = true;
    if (prepared && preparedFor_ == selectionChanges_) {
        SchedulerWorker::Wait(prepared);
    } else {
        // One prepared for a selection changed since is given up on.
        if (prepared)
            worker_.Run([this] { job_.Discard(); });
        const Selection selection = selection_;
        const QueueMeasure measure = measure_;
        worker_.Run([&] { job_.Open(printer_, selection, measure); });
        // The job is made at the scheduler while the page is drawn; the
        // hand-over, the worker's next call, tells how that went.
        worker_.Start([this, selection] { job_.Create(selection); });
    }
    jobOnWorker_ = false;
    ApplyPen();
    opening.opened = true;
}

void QtPrinter::EndDoc() {
    if (!printing_)
        return;
    // The job stays open, and Printing() true, until the hand-over is over.
    struct Closing {
        bool& printing;
        bool& onWorker;
        ~Closing() {
            printing = false;
            onWorker = false;
        }
    } closing{printing_, jobOnWorker_};
    const Selection selection = selection_;
    // Ended here, beside the job's making on the worker.
    job_.EndPage();
    jobOnWorker_ = true;
    lastJobId_ = worker_.Run([&] { return job_.HandOver(printer_, selection); });
    jobOnWorker_ = false;
    ApplyPen(); // a colour chosen while the page went out
}

void QtPrinter::ApplyPen() {
    // The worker has the job's page while it opens or goes out: the pen
    // waits for it.
    if (!jobOnWorker_)
        job_.SetPen(penColor_, penWidth_);
}

void QtPrinter::SetPenColor(Rgb color) {
    penColor_ = color;
    ApplyPen();
}

void QtPrinter::SetPenWidth(int dots) {
    penWidth_ = dots;
    ApplyPen();
}

std::unique_ptr<PrinterService> MakeSystemPrinter() {
    return std::make_unique<QtPrinter>();
}

} // namespace platform
