// The up-down control: steps by its arrows, keys and the mouse wheel, never
// wraps, and runs its click only when the user really moved it.
#include "tests/ui/windowfixture.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

enum class Input { UpKey, DownKey, UpArrow, DownArrow, WheelUp, WheelDown };

// The mouse wheel turned over the control's middle by `turn` eighths of a
// degree (120 is one notch), as the window system delivers it.
void Wheel(QWidget& control, int turn) {
    const QPointF middle = QRectF(control.rect()).center();
    QWheelEvent event(middle, control.mapToGlobal(middle), QPoint(), QPoint(0, turn), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &event);
}

struct StepCase {
    const char* name;
    int min, max, start;
    Input input;
    int position;
    int clicks;
};

const StepCase kSteps[] = {
    {"UpKey", 8, 128, 32, Input::UpKey, 33, 1},
    {"DownKey", 8, 128, 32, Input::DownKey, 31, 1},
    {"UpArrow", 8, 128, 32, Input::UpArrow, 33, 1},
    {"DownArrow", 8, 128, 32, Input::DownArrow, 31, 1},
    {"UpAtMaximum", 8, 128, 128, Input::UpArrow, 128, 0},
    {"DownAtMinimum", 8, 128, 8, Input::DownKey, 8, 0},
    {"MaximumBelowMinimumRestsAtMinimum", 4, 3, 4, Input::UpKey, 4, 0},
    {"WheelUp", 8, 128, 32, Input::WheelUp, 33, 1},
    {"WheelDown", 8, 128, 32, Input::WheelDown, 31, 1},
    {"WheelUpAtMaximum", 4, 27, 27, Input::WheelUp, 27, 0},
    {"WheelDownAtMinimum", 4, 27, 4, Input::WheelDown, 4, 0},
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class UpDownSteps : public ::testing::TestWithParam<StepCase> {};

} // namespace

TEST_P(UpDownSteps, MoveOneStepWithinTheRange) {
    const StepCase& c = GetParam();
    TUpDown upDown;
    upDown.resize(16, 21);
    upDown.SetMin(c.min);
    upDown.SetMax(c.max);
    upDown.SetPosition(c.start);
    int clicks = 0;
    int seen = -1;
    QObject::connect(&upDown, &TUpDown::Click, [&] {
        ++clicks;
        seen = upDown.Position();
    });
    upDown.show();
    switch (c.input) {
    case Input::UpKey:
        QTest::keyClick(&upDown, Qt::Key_Up);
        break;
    case Input::DownKey:
        QTest::keyClick(&upDown, Qt::Key_Down);
        break;
    case Input::UpArrow:
        QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 3));
        break;
    case Input::DownArrow:
        QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(8, 18));
        break;
    case Input::WheelUp:
        Wheel(upDown, 120);
        break;
    case Input::WheelDown:
        Wheel(upDown, -120);
        break;
    }
    EXPECT_EQ(upDown.Position(), c.position);
    EXPECT_EQ(clicks, c.clicks);
    if (c.clicks) {
        EXPECT_EQ(seen, c.position) << "the click reads the new position";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, UpDownSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UpDown, ProgramSetPositionsAreClampedAndRunNoClick) {
    TUpDown upDown;
    upDown.SetMin(4);
    upDown.SetMax(27);
    int clicks = 0;
    QObject::connect(&upDown, &TUpDown::Click, [&] { ++clicks; });
    const std::pair<int, int> sets[] = {{20, 20}, {99, 27}, {1, 4}};
    for (const auto& [set, expected] : sets) {
        upDown.SetPosition(set);
        EXPECT_EQ(upDown.Position(), expected) << set;
    }
    upDown.SetPosition(27);
    upDown.SetMax(22); // a lower maximum brings the position down with it
    EXPECT_EQ(upDown.Position(), 22);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(upDown.focusPolicy() & Qt::TabFocus, 0) << "Tab passes over it";
}

// A wheel of finer resolution steps once its turns add up to a notch; a
// turn back the other way starts again from nothing; a fast turn of several
// notches in one event steps once for each, each step its own click.
TEST(UpDown, WheelStepsOncePerNotchOfTurn) {
    TUpDown upDown;
    upDown.resize(16, 21);
    upDown.SetMin(8);
    upDown.SetMax(128);
    upDown.SetPosition(32);
    std::vector<int> clicks; // the position each click reads
    QObject::connect(&upDown, &TUpDown::Click, [&] { clicks.push_back(upDown.Position()); });
    const struct {
        int turn;
        int position;
    } turns[] = {
        {30, 32},   {30, 32},  {30, 32},  {30, 33}, // four quarters: one notch
        {90, 33},   {-60, 33},                      // back before a notch: the 90 is dropped
        {-60, 32},                                  // two halves down: a notch down
        {-120, 31}, {360, 34}, {-15, 34},
    };
    for (const auto& t : turns) {
        Wheel(upDown, t.turn);
        EXPECT_EQ(upDown.Position(), t.position) << "after a turn of " << t.turn;
    }
    EXPECT_EQ(clicks, (std::vector<int>{33, 32, 31, 32, 33, 34}));
    // A turn sideways is not the control's.
    QWheelEvent sideways(QPointF(8, 10), upDown.mapToGlobal(QPointF(8, 10)), QPoint(),
                         QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&upDown, &sideways);
    EXPECT_FALSE(sideways.isAccepted());
    EXPECT_EQ(upDown.Position(), 34);
}

// On the window the wheel runs the up-downs' handlers as their arrows do: the
// width's text and the counts follow it, and the opening stays five steps
// below the width, at its lowest at the width's lowest.
TEST_F(WindowTest, WheelOverTheUpDownsRunsTheirHandlers) {
    printer.metrics = {4800, 6300, 600};
    TForm1& form = Open();
    Wheel(*form.WUpDown, 120);
    EXPECT_EQ(form.WEdit->text(), "2.062");
    EXPECT_EQ(form.HUpDown->Max(), 28);
    Wheel(*form.HUpDown, -120);
    EXPECT_EQ(form.HEdit->text(), "1.187");
    for (int notch = 0; notch < 30; ++notch)
        Wheel(*form.WUpDown, -120);
    EXPECT_EQ(form.WUpDown->Position(), 8);
    EXPECT_EQ(form.WEdit->text(), ".500");
    EXPECT_EQ(form.HUpDown->Position(), 4);
    EXPECT_EQ(form.HEdit->text(), ".250");
    EXPECT_EQ(form.TagsAcrossEdit->text(), "Tags Across = 8");
    EXPECT_EQ(form.TagsDownEdit->text(), "Tags Down = 21");
}
