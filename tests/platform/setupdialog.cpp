#include "setupdialog.h"

#include "ui/printersetupdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

void Pick(QComboBox* combo, const std::string& text) {
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(QString::fromStdString(text));
    ASSERT_GE(index, 0) << "no \"" << text << "\" to pick";
    combo->setCurrentIndex(index);
}

// Choices inside the Properties dialog, which runs modally over the other.
void ChooseProperties(QDialog& properties, const SetupChoice& choice) {
    if (!choice.paper.empty())
        Pick(properties.findChild<QComboBox*>("pageSizeCombo"), choice.paper);
    if (choice.landscape) {
        auto* landscape = properties.findChild<QRadioButton*>("landscape");
        ASSERT_NE(landscape, nullptr);
        landscape->click();
    }
    if (!choice.driverValue.empty()) {
        // The driver's options have no names of their own: the list that
        // offers the value is the one.
        QComboBox* found = nullptr;
        for (QComboBox* combo : properties.findChildren<QComboBox*>())
            if (combo->findText(QString::fromStdString(choice.driverValue)) >= 0)
                found = combo;
        Pick(found, choice.driverValue);
    }
    properties.accept();
}

void Choose(QPrintDialog& dialog, const SetupChoice& choice) {
    if (!choice.printer.empty())
        Pick(dialog.findChild<QComboBox*>("printers"), choice.printer);
    if (choice.copies > 0) {
        auto* copies = dialog.findChild<QSpinBox*>("copies");
        ASSERT_NE(copies, nullptr);
        copies->setValue(choice.copies);
    }
    if (!choice.paper.empty() || choice.landscape || !choice.driverValue.empty()) {
        QTimer::singleShot(0, [choice] {
            auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(properties, nullptr);
            ChooseProperties(*properties, choice);
        });
        auto* button = dialog.findChild<QPushButton*>("properties");
        ASSERT_NE(button, nullptr);
        button->click(); // returns when the Properties dialog closes
    }
}

// The window's dialog for the printer service of one run, as the window
// keeps it, so that it may show what an earlier run of it left.
std::unique_ptr<TPrinterSetupDialog>& RunsDialog() {
    static std::unique_ptr<TPrinterSetupDialog> dialog;
    return dialog;
}

QPointer<QPrintDialog>& Shown() {
    static QPointer<QPrintDialog> shown;
    return shown;
}

} // namespace

void ForgetSetupDialog() {
    RunsDialog().reset();
}

QPrintDialog& LastSetupDialog() {
    return *Shown();
}

bool RunSetupDialog(platform::QtPrinter& printer, const SetupChoice& choice) {
    if (!RunsDialog())
        RunsDialog() = std::make_unique<TPrinterSetupDialog>(nullptr);
    // The service may wait for the scheduler, serving events, before the
    // dialog shows: the answer waits for a modal dialog.
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [choice, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(0, *answer);
            return;
        }
        *answer = nullptr; // the loop of references ends here
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        EXPECT_NE(dialog, nullptr) << "the set-up dialog is not the one shown";
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        Shown() = dialog;
        Choose(*dialog, choice);
        // Whatever went wrong above, the dialog is closed.
        if (choice.confirm && !::testing::Test::HasFatalFailure())
            dialog->accept();
        else
            dialog->reject();
    };
    QTimer::singleShot(0, *answer);
    return printer.ExecuteSetupDialog(*RunsDialog());
}

} // namespace testing_support
