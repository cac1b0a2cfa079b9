#include "platform/qtprinter.h"

#include "core/error.h"

#include "platform/queuelist.h"

#include <algorithm>

namespace platform {

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() = default;

const std::vector<std::string>& QtPrinter::Printers() {
    ListPrinters();
    return names_;
}

void QtPrinter::ListPrinters() {
    if (!listed_) {
        // A list the printing system refused (a sign-in cancelled) is not
        // made: the next use asks again.
        const QueueList queues = ListQueues();
        listed_ = true;
        names_ = queues.names;
        if (queues.FirstSelected() >= 0) {
            index_ = queues.FirstSelected();
            selection_.printer = QString::fromStdString(names_[static_cast<std::size_t>(index_)]);
            paperFromDriver_ = true;
        }
    }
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
    if (!measured_)
        MeasureAfresh();
}

void QtPrinter::MeasureAfresh() {
    measure_ = MeasureQueue(selection_, paperFromDriver_, printer_);
    measured_ = true;
}

bool QtPrinter::ExecuteSetupDialog(SetupDialog& dialog) {
    PrinterIndex();
    if (paperFromDriver_) {
        // The dialog should open on the driver's paper, even before any
        // read; a printer that cannot be measured still gets its dialog.
        try {
            MeasureAfresh();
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
        if (!HasQueue(name))
            throw Error("Printer \"" + name + "\" does not exist");
        found = names_.insert(names_.end(), name);
    }
    index_ = static_cast<int>(found - names_.begin());
    selection_.printer = QString::fromStdString(name);
    paperFromDriver_ = true;
    measured_ = false;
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
}

void QtPrinter::BeginDoc() {
    if (printing_)
        throw Error("Printing in progress");
    EnsureMeasured();
    job_.Open(printer_, selection_, measure_);
    job_.SetPen(penColor_, penWidth_);
    printing_ = true;
}

void QtPrinter::EndDoc() {
    if (!printing_)
        return;
    // The job stays open, and Printing() true, until the hand-over is over.
    struct Closing {
        bool& printing;
        ~Closing() { printing = false; }
    } closing{printing_};
    lastJobId_ = job_.HandOver(printer_, selection_);
}

void QtPrinter::SetPenColor(Rgb color) {
    penColor_ = color;
    job_.SetPen(penColor_, penWidth_);
}

void QtPrinter::SetPenWidth(int dots) {
    penWidth_ = dots;
    job_.SetPen(penColor_, penWidth_);
}

std::unique_ptr<PrinterService> MakeSystemPrinter() {
    return std::make_unique<QtPrinter>();
}

} // namespace platform
