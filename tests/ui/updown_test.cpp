// The up-down control: steps by its arrows and keys, never wraps, and runs
// its click only when the user really moved it.
#include "ui/updown.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

enum class Input { UpKey, DownKey, UpArrow, DownArrow };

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
