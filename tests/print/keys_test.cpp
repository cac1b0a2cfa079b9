// Keys on the real window while and after a sheet prints on a private CUPS:
// however Return and Space are pressed or held, one sheet is one job.
#include "tests/print/printwindow.h"
#include "tests/ui/heldkeys.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using print_tests::kTags600;
using print_tests::PrintWindow;

struct KeyCase {
    const char* name;
    bool afterAClickOnPrint; // else the key starts on Print, which has the focus
    Qt::Key key;
    int repeats; // the key's auto-repeats while it is held
    int jobs;
    bool noticeAfter;
};

const KeyCase kKeys[] = {
    {"ReturnOnPrint", false, Qt::Key_Return, 0, 1, true},
    {"HeldReturnOnPrint", false, Qt::Key_Return, 20, 1, true},
    {"HeldSpaceOnPrint", false, Qt::Key_Space, 20, 1, true},
    // The notice has the focus on Continue: the key continues.
    {"ReturnOnTheNotice", true, Qt::Key_Return, 0, 1, false},
    {"SpaceOnTheNotice", true, Qt::Key_Space, 0, 1, false},
    {"HeldReturnOnTheNotice", true, Qt::Key_Return, 20, 1, false},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysOnTheWindow : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(KeysOnTheWindow, PrintOneJobPerSheet) {
    const KeyCase& c = GetParam();
    PrintWindow run({kTags600});
    TForm1& window = run.window();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (c.afterAClickOnPrint) {
        run.ClickPrint();
        ASSERT_EQ(QApplication::focusWidget(), window.ContinueButton);
    } else {
        window.PrintButton->setFocus();
    }
    testing_support::HoldKey(c.key, c.repeats);

    EXPECT_EQ(run.LastJobId(), c.jobs);
    EXPECT_EQ(run.cups().WaitForJob(c.jobs), 9);
    EXPECT_THROW(run.cups().WaitForJob(c.jobs + 1), std::runtime_error) << "a further job";
    EXPECT_TRUE(run.boxes().seen().empty());
    EXPECT_EQ(window.AdRE->isVisible(), c.noticeAfter);
    EXPECT_EQ(window.ContinueButton->isVisible(), c.noticeAfter);
    EXPECT_NE(QApplication::focusWidget(), window.PrintButton);
}

INSTANTIATE_TEST_SUITE_P(Print, KeysOnTheWindow, ::testing::ValuesIn(kKeys),
                         [](const auto& row) { return std::string(row.param.name); });
