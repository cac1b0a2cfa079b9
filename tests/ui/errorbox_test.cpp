// The error box every handler's failure ends in.
#include "core/error.h"
#include "tests/support/errorboxes.h"
#include "tests/ui/windowfixture.h"
#include "ui/errorbox.h"
#include "ui/startup.h"

#include <QScreen>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Drives ui::RunGuarded with handlers that throw or succeed, and checks the boxes that
// testing_support::ErrorBoxes records. Each Failure row pairs a throw with the exact text its box
// must show. The last test builds a window with no printer to compare where a box stands before
// and after the window opens.
struct Failure {
    const char* name;
    void (*raise)();
    const char* shown;
};

// A text ending in a letter or digit gains a full stop, so "Error 5" becomes "Error 5."; one
// ending in a point, parenthesis or blank, or an empty one, stays as it is. The thrown int carries
// no message, so a fixed text stands in.
const Failure kFailures[] = {
    {"EndsInALetter", [] { throw platform::Error("Division by zero"); }, "Division by zero."},
    {"EndsInADigit", [] { throw platform::Error("Error 5"); }, "Error 5."},
    {"EndsInAPoint", [] { throw platform::Error("Printing done."); }, "Printing done."},
    {"EndsInAParenthesis", [] { throw platform::Error("Cannot print (offline)"); },
     "Cannot print (offline)"},
    {"EndsInABlank", [] { throw platform::Error("Stopped "); }, "Stopped "},
    {"Empty", [] { throw platform::Error(""); }, ""},
    {"AnyStdException", [] { throw std::out_of_range("vector index"); }, "vector index."},
    {"NotAnException", [] { throw 42; }, "Unknown failure."},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Failure.
void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class ErrorBox : public ::testing::TestWithParam<Failure> {};

} // namespace

TEST_P(ErrorBox, ShowsTheMessageWithTheFullStopRule) {
    testing_support::ErrorBoxes boxes;
    // Stays false only if the throw leaves the handler at once; reaching the checks below shows
    // that RunGuarded let nothing escape.
    bool after = false;
    ui::RunGuarded(nullptr, [&] {
        GetParam().raise();
        after = true;
    });
    EXPECT_FALSE(after);
    // ASSERT, not EXPECT: the next line indexes the first box.
    ASSERT_EQ(boxes.seen().size(), 1u);
    const testing_support::SeenBox& box = boxes.seen()[0];
    EXPECT_EQ(box.text, QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(box.caption, QCoreApplication::applicationName());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(box.modal);
}

INSTANTIATE_TEST_SUITE_P(Handlers, ErrorBox, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ErrorBoxWrapper, ShowsNoBoxWhenTheHandlerSucceeds) {
    testing_support::ErrorBoxes boxes;
    int runs = 0;
    ui::RunGuarded(nullptr, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxes.seen().empty());
}

// Before the window has opened, the box stands in the middle of the screen
// the window opens on; over the open window, in the middle of the window.
TEST_F(WindowTest, ErrorBoxIsCentredOnTheScreenBeforeTheWindowOpensThenOnTheWindow) {
    // Must precede the construction, which itself raises the first box.
    NoPrinter();
    window = std::make_unique<TForm1>();
    ASSERT_EQ(boxes.seen().size(), 1u);
    const testing_support::SeenBox atStart = boxes.seen()[0];
    EXPECT_EQ(atStart.screen, window->screen()->availableGeometry());
    // QRect::center() rounds to whole pixels, so one pixel off on each axis, 1 + 1 = 2, still
    // passes.
    EXPECT_LE((atStart.frame.center() - atStart.screen.center()).manhattanLength(), 2)
        << atStart.frame.x() << "," << atStart.frame.y();

    ui::ShowCentred(*window);
    // The frame is compared only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->PrinterSetupButton->click();
    ASSERT_EQ(boxes.seen().size(), 2u);
    const QRect over = boxes.seen()[1].frame;
    EXPECT_LE((over.center() - window->frameGeometry().center()).manhattanLength(), 2)
        << over.x() << "," << over.y();
}
