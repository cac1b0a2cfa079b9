// The yardstick: a bare Qt window of the program's client size with 21
// plain widgets of the kinds the program's window holds, and what printing
// needs of libcups at the least. From its first line a thread asks for the
// default destination and reads its PPD, which the window waits for before
// it shows; its Print draws the densest sheet with the program's own drawing
// into the program's own PDF page, and hands it to the destination through
// libcups's job calls on one connection.
#include "bench/windows/defaultdestination.h"
#include "bench/windows/densestsheet.h"
#include "bench/windows/destjob.h"
#include "bench/windows/windowdriver.h"
#include "measure/sizes.h"
#include "platform/pdf/pdfcanvas.h"
#include "sheet/tiling.h"
#include "tests/support/fixedmarks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kClientWidth = 592;
constexpr int kClientHeight = 413;

// The densest sheet's opening as the program's window has it: held below
// the width, but never under its up-down's least. The program's pen: two
// dots wide, black.
constexpr int kLeastOpeningSteps = 4;
constexpr int kOpeningSteps =
    std::max(bench::kDensestWidthSteps - measure::kOpeningStepsBelowWidth, kLeastOpeningSteps);
constexpr int kPenDots = 2;
constexpr platform::Rgb kBlack = 0x000000;

template <class W> W* Place(QWidget* parent, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

QByteArray DensestSheet(const platform::PdfPageSetup& page) {
    sheet::SheetLayout layout;
    layout.kind = bench::kDensestKind;
    layout.dims = measure::PrintDims(bench::kDensestWidthSteps, kOpeningSteps, page.dpi);
    layout.radii = sheet::CornerRadiiFor(layout.dims.W, layout.dims.L);
    layout.pageWidth = page.areaWidth;
    layout.pageHeight = page.areaHeight;
    platform::PdfCanvas canvas;
    canvas.Begin(page);
    canvas.SetPen(kBlack, kPenDots);
    testing_support::FixedMarks marks;
    sheet::Box hole;
    sheet::TileSheet(canvas, layout, marks, hole);
    return canvas.Finish();
}

// Fills the window and returns its Print button.
QPushButton* Fill(QWidget& window) {
    Place<QLabel>(&window, 16, 8, 130, 130)->setText("logo");
    QPushButton* print = nullptr;
    for (const auto& [y, text] : {std::pair{336, "Exit"},
                                  {312, "5.  Print"},
                                  {144, "1.  Printer"},
                                  {368, "Continue"},
                                  {288, "4. Select Print Color"}}) {
        auto* button = Place<QPushButton>(&window, 16, y, 129, 25);
        button->setText(text);
        if (y == 312)
            print = button;
    }
    Place<QStatusBar>(&window, 0, 394, kClientWidth, 19)->showMessage("Version 1.0a");
    for (const auto& [y, text] :
         {std::pair{176, "2.  Brelloc Size in inches:"}, {196, "Width"}, {220, "Opening"}})
        Place<QLabel>(&window, 32, y, 125, 17)->setText(text);
    for (int y : {192, 216, 240, 264})
        Place<QLineEdit>(&window, 72, y, 57, 21)->setText("2.000");
    for (int y : {192, 216})
        Place<QSpinBox>(&window, 129, y, 16, 21);
    Place<QTextEdit>(&window, 120, 344, 57, 49)->hide();
    Place<QTextEdit>(&window, 168, 0, 417, 305)->setPlainText("To use this software:");
    auto* group = Place<QGroupBox>(&window, 168, 328, 145, 65);
    group->setTitle("3. Kind of Brelloc");
    auto* column = new QVBoxLayout(group);
    for (const char* kind : {"Rectangle", "Rounded Corners", "Oval/Circle"})
        column->addWidget(new QRadioButton(kind, group));
    Place<QCheckBox>(&window, 168, 312, 113, 17)->setText("Print Punch Hole");
    Place<QCheckBox>(&window, 304, 312, 97, 17)->setText("Print Opening");
    return print;
}

} // namespace

int main(int argc, char** argv) {
    bench::DefaultDestination destination;
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(kClientWidth, kClientHeight);
    QPushButton* print = Fill(window);
    bench::DestJob job;
    QObject::connect(print, &QPushButton::clicked, &window, [&] {
        try {
            job.Print(destination.Dest(), DensestSheet(destination.Page()));
        } catch (const std::exception& failure) {
            QMessageBox::critical(&window, "yardstick", failure.what());
        }
    });
    new bench::WindowDriver(window, *print, nullptr);
    // The window shows once the printer is read, as one that shows the
    // printer's facts must; the read has gone on beside Qt's start.
    try {
        destination.Page();
    } catch (const std::exception& failure) {
        QMessageBox::critical(&window, "yardstick", failure.what());
    }
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
