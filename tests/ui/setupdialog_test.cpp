// The printer set-up dialog as the user meets it, read from the open dialog
// on a private CUPS scheduler: its title and buttons, in the language of the
// locale the test runs under (Qt's own words in Qt's translation).
#include "core/printer.h"
#include "platform/qtprinter.h"
#include "tests/support/errorboxes.h"
#include "tests/support/privatecups.h"
#include "ui/taghangers1.h"
#include "ui/toolkittranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct DialogTexts {
    QString title, accept, cancel, properties;
};

// Reads the dialog once it is up in its own modal loop, then cancels it.
DialogTexts ReadSetupDialog(TForm1& window) {
    DialogTexts texts;
    std::function<void()> read = [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(0, read); // not up yet
            return;
        }
        texts.title = dialog->windowTitle();
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                texts.accept = button->text();
        if (QAbstractButton* cancel = box ? box->button(QDialogButtonBox::Cancel) : nullptr)
            texts.cancel = cancel->text();
        if (auto* properties = dialog->findChild<QPushButton*>("properties"))
            texts.properties = properties->text();
        dialog->reject();
    };
    QTimer::singleShot(0, read);
    window.PrinterSetupButton->click();
    return texts;
}

class SetupDialog : public ::testing::Test {
  protected:
    SetupDialog() {
        cups.AddPrinter("Tags600", "tags600.ppd");
        cups.SetDefault("Tags600");
        previous = platform::SetPrinter(platform::MakeSystemPrinter());
    }
    ~SetupDialog() override { platform::SetPrinter(std::move(previous)); }

    testing_support::PrivateCups cups;
    std::unique_ptr<platform::PrinterService> previous;
    testing_support::ErrorBoxes boxes;
};

} // namespace

TEST_F(SetupDialog, SpeaksTheLanguageOfTheLocale) {
    struct Language {
        QLocale::Language language;
        DialogTexts texts;
    };
    const Language languages[] = {
        {QLocale::C, {"Printer Setup", "OK", "Cancel", "P&roperties"}},
        {QLocale::German, {"Printer Setup", "OK", "Abbrechen", "&Eigenschaften"}},
    };
    const QLocale::Language language = QLocale::system().language();
    const auto row = std::find_if(std::begin(languages), std::end(languages),
                                  [&](const Language& l) { return l.language == language; });
    ASSERT_NE(row, std::end(languages)) << "run under LANG=C.UTF-8 or LANG=de_DE.UTF-8, not "
                                        << QLocale::system().name().toStdString();
    ui::LoadToolkitTranslations(*qApp);

    TForm1 window;
    window.show();
    for (int opening = 1; opening <= 2; ++opening) { // the dialog lives for the run
        SCOPED_TRACE(opening);
        const DialogTexts texts = ReadSetupDialog(window);
        EXPECT_EQ(texts.title.toStdString(), row->texts.title.toStdString());
        EXPECT_EQ(texts.accept.toStdString(), row->texts.accept.toStdString());
        EXPECT_EQ(texts.cancel.toStdString(), row->texts.cancel.toStdString());
        EXPECT_EQ(texts.properties.toStdString(), row->texts.properties.toStdString());
    }
    EXPECT_TRUE(boxes.seen().empty());
}
