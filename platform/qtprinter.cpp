#include "platform/qtprinter.h"

#include "platform/error.h"
#include "platform/printablearea.h"
#include "platform/strokeadjustment.h"

#ifdef BRELLOC_HAVE_CUPS
#include "platform/cupsinfo.h"
#endif

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMarginsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

const char* const kNotValid = "Printer selected is not valid";

#ifdef BRELLOC_HAVE_CUPS
// Where Qt's CUPS engine keeps the driver options chosen in its dialog
// (pairs of name and value, such as "Resolution", "300dpi").
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

int ResolutionChosen(const QStringList& options) {
    for (int i = 0; i + 1 < options.size(); i += 2)
        if (options.at(i) == QLatin1String("Resolution"))
            return cups::ResolutionXOf(options.at(i + 1).toStdString());
    return 0;
}

// The paper of the driver's name among what Qt offers for the printer, or
// one of the driver's size under that name.
QPageSize PaperNamed(const QString& printer, const QString& name, const PaperBox* box) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == name)
            return size;
    if (box)
        return QPageSize(QSizeF(box->width, box->length), QPageSize::Point, name);
    return info.defaultPageSize();
}
#endif

// The sheet as Qt knows it, for a printer whose driver tells nothing more:
// the paper and Qt's smallest margins for it.
PaperBox PaperFromQt(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setUnits(QPageLayout::Point);
    const QSizeF sheet = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.minimumMargins();
    return PaperBox{
        sheet.width(),           sheet.height(), m.left(), m.bottom(), sheet.width() - m.right(),
        sheet.height() - m.top()};
}

// The paper confirmed on the page set-up of Qt's dialog, or an invalid one
// when the user did not confirm that page. Qt hands the choice to the
// QPrinter only as a whole page layout, with the margins its page set-up
// starts from (the paper's smallest, in hundredths of the locale's unit, not
// the QPrinter's), and the CUPS engine compares them in whole points with the
// driver's exact unprintable margins: wherever a margin is a fraction of a
// point the layout, and the paper with it, is dropped in silence. So the
// paper is read where the user picked it.
QPageSize PaperConfirmed(const QPrintDialog& dialog) {
    // The page set-up's list of papers (each item holds its QPageSize),
    // inside the Properties dialog that Qt's print dialog keeps.
    const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    const auto* page = list ? qobject_cast<const QDialog*>(list->window()) : nullptr;
    if (!page || page == &dialog || page->result() != QDialog::Accepted)
        return QPageSize();
    return list->currentData().value<QPageSize>();
}

} // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

QtPrinter::~QtPrinter() {
    canvas_.SetPainter(nullptr);
    painter_.reset();
    // The dialog is a widget: it may go only while the application is there
    // (at the end of the process it is not, and the dialog goes with it).
    if (dialog_ && QCoreApplication::instance())
        delete dialog_.data();
}

const std::vector<std::string>& QtPrinter::Printers() {
    ListPrinters();
    return names_;
}

void QtPrinter::ListPrinters() {
    if (!listed_) {
        listed_ = true;
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            names_.push_back(name.toStdString());
        if (!names_.empty()) {
            // CUPS may have printers and no default: then the first one.
            const std::string wanted = QPrinterInfo::defaultPrinterName().toStdString();
            const auto found = std::find(names_.begin(), names_.end(), wanted);
            index_ = found == names_.end() ? 0 : static_cast<int>(found - names_.begin());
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
    PaperBox box;
    int dpi = 0;
    int turn = 90;
#ifdef BRELLOC_HAVE_CUPS
    const std::string queue = selection_.printer.toStdString();
    const std::string asked =
        paperFromDriver_ ? std::string() : selection_.paper.key().toStdString();
    const std::optional<cups::QueueFacts> facts = cups::ReadQueue(queue, asked);
    if (!facts)
        throw Error(kNotValid);
    if (paperFromDriver_ && !facts->defaultPaper.empty())
        selection_.paper =
            PaperNamed(selection_.printer, QString::fromStdString(facts->defaultPaper),
                       facts->paper ? &*facts->paper : nullptr);
    paperFromDriver_ = false;
    ApplySelection();
    box = facts->paper ? *facts->paper : PaperFromQt(printer_);
    dpi = ResolutionChosen(selection_.driverOptions);
    if (dpi <= 0)
        dpi = facts->resolutionX;
    turn = facts->landscapeTurn;
#else
    const QPrinterInfo info = QPrinterInfo::printerInfo(selection_.printer);
    if (info.isNull())
        throw Error(kNotValid);
    if (paperFromDriver_)
        selection_.paper = info.defaultPageSize();
    paperFromDriver_ = false;
    printer_.setResolution(QPrinter(info, QPrinter::HighResolution).resolution());
    ApplySelection();
    box = PaperFromQt(printer_);
#endif
    if (dpi <= 0)
        dpi = printer_.resolution();

    const bool landscape = selection_.orientation == QPageLayout::Landscape;
    const PrintableArea area = AreaInDots(box, landscape, turn, dpi);
    printer_.setResolution(dpi);
    measure_ = Measure{area.width, area.height, dpi, area.originX, area.originY};
    measured_ = true;
}

void QtPrinter::ApplySelection() {
    printer_.setPrinterName(selection_.printer);
    if (selection_.paper.isValid())
        printer_.setPageSize(selection_.paper);
    printer_.setPageOrientation(selection_.orientation);
    // Qt keeps the margins it had where they are wide enough for the paper;
    // the printer's own for the paper are its smallest ones.
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
    printer_.setCopyCount(selection_.copies);
    printer_.setCollateCopies(selection_.collate);
#ifdef BRELLOC_HAVE_CUPS
    printer_.printEngine()->setProperty(kCupsOptions, selection_.driverOptions);
#endif
}

void QtPrinter::TakeSelectionFromPrinter() {
    const QString before = selection_.printer;
    selection_.printer = printer_.printerName();
    const QPageSize confirmed = PaperConfirmed(SetupDialog());
    selection_.paper = confirmed.isValid() ? confirmed : printer_.pageLayout().pageSize();
    // Qt carries the paper over to another printer even when that one does
    // not have it; the printer's own default paper is then the one.
    bool paperOfPrinter = false;
    for (const QPageSize& size : QPrinterInfo::printerInfo(selection_.printer).supportedPageSizes())
        paperOfPrinter = paperOfPrinter || size.key() == selection_.paper.key();
    selection_.orientation = printer_.pageLayout().orientation();
    selection_.copies = printer_.copyCount();
    selection_.collate = printer_.collateCopies();
#ifdef BRELLOC_HAVE_CUPS
    selection_.driverOptions = printer_.printEngine()->property(kCupsOptions).toStringList();
#endif
    const std::string name = selection_.printer.toStdString();
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) // a printer added since the list was made
        found = names_.insert(names_.end(), name);
    index_ = static_cast<int>(found - names_.begin());
    paperFromDriver_ = selection_.printer != before && !paperOfPrinter;
    measured_ = false;
}

QPrintDialog& QtPrinter::SetupDialog() {
    if (!dialog_) {
        dialog_ = new QPrintDialog(&printer_);
        // A PDF printer is one of the system's printers; no file output here.
        dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
    }
    return *dialog_;
}

bool QtPrinter::ExecuteSetupDialog(QWidget* parent) {
    PrinterIndex();
    if (paperFromDriver_) {
        // The dialog should open on the driver's paper, even before any
        // read; a printer that cannot be measured still gets its dialog.
        try {
            MeasureAfresh();
        } catch (const Error&) {
        }
    }
    ApplySelection();
    QPrintDialog& dialog = SetupDialog();
    if (parent && dialog.parentWidget() != parent)
        dialog.setParent(parent, dialog.windowFlags());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed)
        TakeSelectionFromPrinter();
    else
        ApplySelection(); // whatever the dialog left on the printer is undone
    return confirmed;
}

void QtPrinter::BeginDoc() {
    if (printing_)
        throw Error("Printing in progress");
    PrinterIndex();
#ifdef BRELLOC_HAVE_CUPS
    // Qt keeps a vanished queue until the job is sent; the scheduler knows.
    if (!cups::QueueExists(selection_.printer.toStdString()))
        throw Error(kNotValid);
#endif
    EnsureMeasured();
    ApplySelection();
    printer_.setResolution(measure_.dpi);
    // The painter starts at the sheet's corner and is moved onto the
    // printable area's own, exactly; Qt's margins (whole points, not turned
    // for landscape) play no part. Only during the job: between jobs the
    // printer keeps its own margins, as its dialog shows them.
    printer_.setFullPage(true);
    printer_.setDocName(QString());
#ifdef BRELLOC_HAVE_CUPS
    // Qt's CUPS engine writes the page to this file and leaves the
    // hand-over to EndDoc, which then learns the scheduler's answer.
    spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/brelloc-job-XXXXXX");
    if (!spool_->open()) {
        spool_.reset();
        throw Error(kNotValid);
    }
    printer_.setOutputFileName(spool_->fileName());
#endif
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        printer_.setFullPage(false);
        printer_.setOutputFileName(QString());
        spool_.reset();
        throw Error(kNotValid);
    }
    painter_->translate(measure_.originX, measure_.originY);
    painter_->setClipRect(QRectF(0, 0, measure_.width, measure_.height));
    canvas_.SetPainter(painter_.get());
    canvas_.SetPen(penColor_, penWidth_);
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
    HandOver();
}

void QtPrinter::HandOver() {
    const std::string queue = selection_.printer.toStdString();
    canvas_.SetPainter(nullptr);
#ifdef BRELLOC_HAVE_CUPS
    const bool ended = painter_->end();
    painter_.reset();
    printer_.setFullPage(false);
    printer_.setOutputFileName(QString());
    spool_->seek(0);
    const QByteArray document = WithoutStrokeAdjustment(spool_->readAll());
    spool_.reset();
    if (!ended || document.isEmpty())
        throw Error("Printer \"" + queue + "\" refused the job: the page could not be made");

    cups::Options options;
    options.emplace_back("media", selection_.paper.key().toStdString());
    if (selection_.copies > 1) {
        options.emplace_back("copies", std::to_string(selection_.copies));
        if (selection_.collate)
            options.emplace_back("Collate", "True");
    }
    switch (printer_.duplex()) {
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        options.emplace_back("sides", "one-sided");
        break;
    }
    if (selection_.orientation == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    for (int i = 0; i + 1 < selection_.driverOptions.size(); i += 2)
        options.emplace_back(selection_.driverOptions.at(i).toStdString(),
                             selection_.driverOptions.at(i + 1).toStdString());
    // The window's pending events are handled while the page goes out, as
    // a job's abort callback would; the job always goes on.
    lastJobId_ = cups::SubmitPdf(queue, std::string(), document.toStdString(), options,
                                 [] { QCoreApplication::processEvents(); });
#else
    QCoreApplication::processEvents();
    const bool ended = painter_->end();
    painter_.reset();
    printer_.setFullPage(false);
    if (!ended)
        throw Error("Printer \"" + queue + "\" refused the job");
#endif
}

void QtPrinter::SetPenColor(Rgb color) {
    penColor_ = color;
    canvas_.SetPen(penColor_, penWidth_);
}

void QtPrinter::SetPenWidth(int dots) {
    penWidth_ = dots;
    canvas_.SetPen(penColor_, penWidth_);
}

std::unique_ptr<PrinterService> MakeSystemPrinter() {
    return std::make_unique<QtPrinter>();
}

} // namespace platform
