#pragma once
// The real window on Qt's offscreen platform, with the printer stand-in in
// place of the system's printers and the error boxes caught.
#include "measure/prt.h"
#include "tests/support/errorboxes.h"
#include "tests/support/fakeprinter.h"
#include "ui/taghangers1.h"

#include "ui/radiogroup.h"
#include "ui/updown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

// Every text of the window that the window's font draws.
inline QStringList WindowTexts(const QWidget& form) {
    QStringList texts;
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->pixmap().isNull())
            texts << label->text();
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
        texts << edit->text();
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        texts << button->text();
    texts.removeAll(QString());
    return texts;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() { measure::PrinterMetrics = {}; }

    // Creates the window (FormCreate runs inside), shows and activates it.
    TForm1& Open() {
        window = std::make_unique<TForm1>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // A system without printers.
    void NoPrinter() { printer.names.clear(); }

    testing_support::FakePrinterScope scope;
    testing_support::FakePrinter& printer = scope.printer();
    testing_support::ErrorBoxes boxes;
    std::unique_ptr<TForm1> window;
};
