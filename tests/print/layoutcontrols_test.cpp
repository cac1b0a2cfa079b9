// The set-up dialog's page layout controls through the real window on a
// private CUPS scheduler: "Pages per sheet" and the margins are not offered,
// and a "Pages per sheet" that reaches the printer all the same changes
// nothing in the job, which the scheduler holds without number-up.
#include "tests/print/printwindow.h"
#include "tests/support/pagecheck.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using print_tests::kNarrow300;
using print_tests::kTags600;
using print_tests::PrintWindow;

const char* const kLayoutControls[] = {"pagesPerSheetCombo", "pagesPerSheetLayoutCombo",
                                       "topMargin",          "leftMargin",
                                       "rightMargin",        "bottomMargin"};

// Where Qt's CUPS engine keeps the options its dialog chose.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Runs `answer` on the next modal dialog that `isIt` accepts, once it is up.
void WhenShown(const std::function<bool(QWidget*)>& isIt,
               const std::function<void(QDialog&)>& answer) {
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, isIt, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !isIt(dialog))
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

bool IsPrintDialog(QWidget* w) {
    return qobject_cast<QPrintDialog*>(w) != nullptr;
}

// Runs Printer Setup; in the dialog, for each printer in `printers` (""
// keeps the one shown), picks it and opens its Properties, where `inside`
// runs before they are confirmed; then confirms the dialog, which it
// returns.
QPointer<QPrintDialog> RunSetup(PrintWindow& run, const std::vector<std::string>& printers,
                                const std::function<void(QDialog&)>& inside) {
    QPointer<QPrintDialog> shown;
    WhenShown(IsPrintDialog, [&](QDialog& dialog) {
        shown = qobject_cast<QPrintDialog*>(&dialog);
        for (const std::string& printer : printers) {
            if (!printer.empty()) {
                auto* list = dialog.findChild<QComboBox*>("printers");
                ASSERT_NE(list, nullptr);
                list->setCurrentIndex(list->findText(QString::fromStdString(printer)));
                ASSERT_EQ(list->currentText().toStdString(), printer);
            }
            WhenShown([&](QWidget* w) { return w != &dialog; },
                      [&](QDialog& properties) {
                          inside(properties);
                          properties.accept();
                      });
            auto* button = dialog.findChild<QPushButton*>("properties");
            ASSERT_NE(button, nullptr);
            button->click(); // returns when the Properties close
        }
        dialog.accept();
    });
    run.window().PrinterSetupButton->click();
    return shown;
}

TEST(LayoutControls, AreNotOfferedInThePropertiesOfAnyPrinter) {
    PrintWindow run({kTags600, kNarrow300});
    std::vector<std::map<std::string, bool>> seen;
    RunSetup(run, {"", kNarrow300.queue, kTags600.queue}, [&](QDialog& properties) {
        std::map<std::string, bool> shown;
        for (const char* name : kLayoutControls) {
            auto* control = properties.findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name;
            shown[name] = control->isVisible();
        }
        auto* paper = properties.findChild<QWidget*>("pageSizeCombo");
        ASSERT_NE(paper, nullptr);
        EXPECT_TRUE(paper->isVisible()) << "the paper is still offered";
        seen.push_back(shown);
    });
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& shown : seen)
        for (const auto& [name, visible] : shown)
            EXPECT_FALSE(visible) << name;
    EXPECT_TRUE(run.boxes().texts().empty());
}

TEST(PagesPerSheet, TwoStillPrintOneSheetOfTagsAtTheirSize) {
    PrintWindow run({kTags600});
    const QPointer<QPrintDialog> dialog = RunSetup(run, {""}, [](QDialog& properties) {
        // Hidden from the user, yet a choice that reaches the printer.
        auto* pages = properties.findChild<QComboBox*>("pagesPerSheetCombo");
        ASSERT_NE(pages, nullptr);
        // Its items read "1 (1x1)", "2 (2x1)" ...
        pages->setCurrentIndex(pages->findText("2 ", Qt::MatchStartsWith));
        ASSERT_TRUE(pages->currentText().startsWith("2 ")) << pages->currentText().toStdString();
    });
    ASSERT_FALSE(dialog.isNull());
    const QStringList onPrinter =
        dialog->printer()->printEngine()->property(kCupsOptions).toStringList();
    ASSERT_TRUE(onPrinter.contains("number-up")) << onPrinter.join(' ').toStdString();

    run.ClickPrint();
    EXPECT_TRUE(run.boxes().texts().empty());
    const int job = run.LastJobId();
    const testing_support::PdfPage page = run.CapturedPage(kTags600, job);
    EXPECT_NEAR(page.width, 612, 0.01);
    EXPECT_NEAR(page.height, 792, 0.01);
    EXPECT_TRUE(testing_support::PageDrawsCalls(
        page, print_tests::SheetCalls(sheet::Kind::Rectangle, measure::PrintDims(32, 20, 600), 4800,
                                      6600, true, true)));
    EXPECT_EQ(run.cups().JobInteger(job, "number-up"), -1);
    EXPECT_EQ(run.cups().JobText(job, "number-up-layout"), "");
}

} // namespace
