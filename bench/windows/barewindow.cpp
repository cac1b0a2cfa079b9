// The start-up baseline: a bare Qt window of the program's client size with
// 21 plain widgets of the kinds the program's window holds, nothing asked
// of any printer.
#include "bench/windows/firstpaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 592;
constexpr int kClientHeight = 413;

// Coordinates are relative to `parent`, which also owns the widget and deletes it, so callers may
// drop the pointer.
template <class W> W* Place(QWidget* parent, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

void Fill(QWidget& window) {
    Place<QLabel>(&window, 16, 8, 130, 130)->setText("logo");
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it convert to that type.
    for (const auto& [y, text] : {std::pair{336, "Exit"},
                                  {312, "5.  Print"},
                                  {144, "1.  Printer"},
                                  {368, "Continue"},
                                  {288, "4. Select Print Color"}})
        Place<QPushButton>(&window, 16, y, 129, 25)->setText(text);
    // Placed by hand, as this is a plain QWidget with no layout: 394 + 19 ends exactly at
    // kClientHeight, 413.
    Place<QStatusBar>(&window, 0, 394, kClientWidth, 19)->showMessage("Version 1.0a");
    for (const auto& [y, text] :
         {std::pair{176, "2.  Brelloc Size in inches:"}, {196, "Width"}, {220, "Opening"}})
        Place<QLabel>(&window, 32, y, 125, 17)->setText(text);
    for (int y : {192, 216, 240, 264})
        Place<QLineEdit>(&window, 72, y, 57, 21)->setText("2.000");
    for (int y : {192, 216})
        Place<QSpinBox>(&window, 129, y, 16, 21);
    // Hidden explicitly, so it stays hidden when the window is shown with its other children.
    Place<QTextEdit>(&window, 120, 344, 57, 49)->hide();
    Place<QTextEdit>(&window, 168, 0, 417, 305)->setPlainText("To use this software:");
    auto* group = Place<QGroupBox>(&window, 168, 328, 145, 65);
    group->setTitle("3. Kind of Brelloc");
    // Given the group as its parent, the layout installs itself there and positions the radio
    // buttons, which therefore need no geometry.
    auto* column = new QVBoxLayout(group);
    for (const char* kind : {"Rectangle", "Rounded Corners", "Oval/Circle"})
        column->addWidget(new QRadioButton(kind, group));
    Place<QCheckBox>(&window, 168, 312, 113, 17)->setText("Print Punch Hole");
    Place<QCheckBox>(&window, 304, 312, 97, 17)->setText("Print Opening");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(kClientWidth, kClientHeight);
    Fill(window);
    // Must be in place before show(), or the first paint could pass unseen and the process would
    // not end by itself. Declared after the window, it is destroyed before it.
    bench::FirstPaint painted(window);
    // Needs the fixed size set above: the window's own centre is (295, 206), so a screen centre of
    // (399, 399) puts its corner at (104, 193).
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
