/*
 * Drives the real window against a private scheduler and reads back what it printed and logged.
 * The constructor brings up queues, printer service and window in that order, and the destructor
 * takes the window down before the service. The dialog methods start a waiting answer before the
 * click that opens the dialog. A printed job's id goes from LastJobId to CapturedPage, which gives
 * its paths in printer dots, while SheetCalls and LogFile build values to compare with.
 */
#include "tests/print/printwindow.h"

#include "tests/support/linestrokes.h"

#include "core/printer.h"
#include "platform/logwriter.h"
#include "platform/qtprinter.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"
#include "ui/radiogroup.h"
#include "ui/updown.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace print_tests {

namespace {

// Runs `answer` on the dialog once it is up in its own modal loop.
template <class Dialog> void WhenShown(const std::function<void(Dialog&)>& answer) {
    // The timer has to be running before the click that opens the dialog, because that click comes
    // back only when the modal loop has ended. With an interval of 0 it fires on each pass of the
    // event loop, the dialog's own included.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Nothing modal of this type is up yet, so the timer keeps running and looks again on the
        // next pass.
        if (!dialog)
            return;
        // Stopped before the answer so that it is given once, even if it runs events itself. The
        // timer is still emitting its signal here, so it cannot be deleted on the spot.
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

} // namespace

PrintWindow::PrintWindow(const std::vector<TestPrinter>& printers, Start start)
    : cups_(std::make_unique<testing_support::PrivateCups>()) {
    // The queues and the default must stand before the printer service is made below, since that
    // looks for the printer the window opens on.
    for (const TestPrinter& p : printers)
        cups_->AddPrinter(p.queue, p.ppd);
    if (!printers.empty())
        cups_->SetDefault(printers.front().queue);
    // Holding comes before ReadAhead, so a held start meets a scheduler that is already still.
    if (start == Start::Held)
        cups_->Hold();
    platform::SetPrinter(platform::MakeSystemPrinter());
    platform::Printer().ReadAhead();
    boxes_ = std::make_unique<testing_support::ErrorBoxes>();
    window_ = std::make_unique<TForm1>();
    // The start's measurement taken before the test goes on.
    if (start == Start::Answering)
        window_->AwaitStartMeasure();
    window_->show();
    QCoreApplication::processEvents();
}

// The window goes first, while the printer service is still set. Then the process-wide printer and
// log file system are cleared, so that neither is carried into the next test. The members follow
// in reverse order, the scheduler last.
PrintWindow::~PrintWindow() {
    window_.reset();
    platform::SetPrinter(nullptr);
    platform::SetLogFileSystem(nullptr);
}

void PrintWindow::ChooseKind(int index) {
    // A negative index clears the choice through the setter, as there is no button to click for
    // it. Other indexes click the button itself and so take the user's path.
    if (index < 0)
        window_->TypeRadioGroup->SetItemIndex(-1);
    else
        window_->TypeRadioGroup->Buttons().at(static_cast<std::size_t>(index))->click();
}

void PrintWindow::MoveWidth(int steps) {
    // Each step is a full press and release: -3 sends the down key three times, 2 sends the up key
    // twice, and 0 sends nothing. sendEvent delivers at once, so the steps are handled on return.
    const Qt::Key key = steps < 0 ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < std::abs(steps); ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window_->WUpDown, &press);
        QCoreApplication::sendEvent(window_->WUpDown, &release);
    }
}

void PrintWindow::ClickPrint() {
    window_->PrintButton->click();
}
void PrintWindow::ClickContinue() {
    window_->ContinueButton->click();
}

QColor PrintWindow::PickColor(QColor color, bool confirm) {
    QColor openedOn;
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
        // Read before the new colour is set, or the test would get its own colour back. The colour
        // is set for a cancel too, so that there is a choice to drop.
        openedOn = dialog.currentColor();
        dialog.setCurrentColor(color);
        if (confirm)
            dialog.accept();
        else
            dialog.reject();
    });
    window_->SelectPrintColorButton->click();
    return openedOn;
}

void PrintWindow::ChangePrinter(const TestPrinter& printer) {
    WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        const int index = printers ? printers->findText(printer.queue) : -1;
        EXPECT_GE(index, 0) << "the set-up dialog offers " << printer.queue;
        if (index >= 0)
            printers->setCurrentIndex(index);
        // Accepted even when the printer is not offered: the expectation has already failed, and
        // an open dialog would keep the click from returning.
        dialog.accept();
    });
    window_->PrinterSetupButton->click();
}

int PrintWindow::LastJobId() {
    // The cast is to a reference, so any other kind of printer service throws std::bad_cast.
    return dynamic_cast<platform::QtPrinter&>(platform::Printer()).LastJobId();
}

testing_support::PdfPage PrintWindow::CapturedPage(const TestPrinter& printer, int id) {
    // 9 is the IPP job state "completed". The wait comes first, as the capture is read whole just
    // after it.
    EXPECT_EQ(cups_->WaitForJob(id), 9) << "the job completes";
    const std::string bytes = cups_->ReadCapture(printer.queue);
    QTemporaryDir dir;
    const QString file = dir.filePath("job.pdf");
    {
        // The block closes the file, and so writes out its buffer, before the PDF is read by name.
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    auto pages = testing_support::ReadPdfPaths(file.toStdString());
    EXPECT_EQ(pages.size(), 1u) << "one page per print";
    // The expectation above does not stop the test, so at() throws when there is no page at all.
    testing_support::PdfPage page = pages.at(0);
    // Clips are converted like strokes, so both compare in the same units. On Tags600 the scale is
    // 600 / 72, so a point 18 points from the sheet's left edge lies at 150 dots, which is 0 from
    // the printable area's corner.
    for (auto* paths : {&page.paths, &page.clips})
        for (testing_support::PdfPath& path : *paths)
            path = testing_support::InDots(path, page.height, printer.dpi / 72.0, printer.originX,
                                           printer.originY);
    return testing_support::OneStrokePerLine(page);
}

QString PrintWindow::LogPath() const {
    return QString::fromStdString(platform::LogPath());
}

QByteArray PrintWindow::LogBytes() const {
    QFile file(LogPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::vector<sheet::CanvasCall> SheetCalls(sheet::Kind kind, const measure::TagDims& dims,
                                          int pageWidth, int pageHeight, bool opening, bool hole) {
    // The corner radii follow from W and L, so a caller cannot give radii that disagree with the
    // tag's size.
    const sheet::SheetLayout layout{kind, dims, sheet::CornerRadiiFor(dims.W, dims.L), pageWidth,
                                    pageHeight};
    sheet::RecordingCanvas canvas;
    testing_support::FixedMarks marks(opening, hole);
    sheet::Box box;
    sheet::TileSheet(canvas, layout, marks, box);
    return canvas.calls;
}

QByteArray LogFile(const std::vector<std::string>& lines) {
    QByteArray bytes;
    // The last line gets its CR LF too: "a" and "b" give 6 bytes. No lines give an empty array,
    // which equals LogBytes for a missing file.
    for (const std::string& line : lines)
        bytes += QByteArray::fromStdString(line) + "\r\n";
    return bytes;
}

} // namespace print_tests
