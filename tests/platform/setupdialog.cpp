#include "setupdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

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

} // namespace

bool RunSetupDialog(platform::QtPrinter& printer, const SetupChoice& choice) {
    QPrintDialog& dialog = printer.SetupDialog();
    QTimer::singleShot(0, [&dialog, choice] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        Choose(dialog, choice);
        // Whatever went wrong above, the dialog is closed.
        if (choice.confirm && !::testing::Test::HasFatalFailure())
            dialog.accept();
        else
            dialog.reject();
    });
    return printer.ExecuteSetupDialog(nullptr);
}

} // namespace testing_support
