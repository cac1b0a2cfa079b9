// What reaches the user besides the eye: the names a screen reader reads
// through Qt's accessibility interface, and check boxes that take a click
// anywhere on their width.
#include "tests/ui/windowfixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

namespace {

struct Readable {
    const char* name;
    QWidget* (*control)(TForm1&);
    const char* accessibleName; // nullptr: any name of its own
    QAccessible::Role role;
};

#define CONTROL(field) [](TForm1& f) -> QWidget* { return f.field; }

const Readable kReadable[] = {
    {"WEdit", CONTROL(WEdit), "Width", QAccessible::EditableText},
    {"HEdit", CONTROL(HEdit), "Opening", QAccessible::EditableText},
    {"TagsAcrossEdit", CONTROL(TagsAcrossEdit), nullptr, QAccessible::EditableText},
    {"TagsDownEdit", CONTROL(TagsDownEdit), nullptr, QAccessible::EditableText},
    {"WUpDown", CONTROL(WUpDown), nullptr, QAccessible::SpinBox},
    {"HUpDown", CONTROL(HUpDown), nullptr, QAccessible::SpinBox},
    {"Image1", CONTROL(Image1), nullptr, QAccessible::Graphic},
    {"AdRE", CONTROL(AdRE), nullptr, QAccessible::EditableText},
};

void PrintTo(const Readable& r, std::ostream* os) {
    *os << r.name;
}

class ScreenReader : public WindowTest, public ::testing::WithParamInterface<Readable> {};

} // namespace

TEST_P(ScreenReader, ReadsANameAndADescription) {
    TForm1& form = Open();
    const Readable& r = GetParam();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(r.control(form));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), r.role);
    const QString name = face->text(QAccessible::Name);
    if (r.accessibleName) {
        EXPECT_EQ(name, r.accessibleName);
    }
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(face->text(QAccessible::Description).isEmpty());
    // Every control has a name of its own.
    for (const Readable& other : kReadable) {
        if (std::string(other.name) != r.name) {
            EXPECT_NE(QAccessible::queryAccessibleInterface(other.control(form))
                          ->text(QAccessible::Name)
                          .toStdString(),
                      name.toStdString())
                << other.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, ScreenReader, ::testing::ValuesIn(kReadable),
                         [](const auto& row) { return std::string(row.param.name); });

// The up-downs' value is their position, read again after every step.
TEST_F(WindowTest, ScreenReaderReadsTheUpDownsPositionAsItsValue) {
    TForm1& form = Open();
    struct Range {
        TUpDown* upDown;
        int min, max;
    };
    for (const Range& r : {Range{form.HUpDown, 4, 27}, Range{form.WUpDown, 8, 128}}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(r.upDown);
        ASSERT_NE(face, nullptr);
        QAccessibleValueInterface* value = face->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), r.min);
        EXPECT_EQ(value->maximumValue().toInt(), r.max);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(r.upDown, key);
            EXPECT_EQ(value->currentValue().toInt(), r.upDown->Position());
            EXPECT_EQ(face->text(QAccessible::Value), QString::number(r.upDown->Position()));
        }
        // Only the user's steps move it.
        value->setCurrentValue(r.min);
        EXPECT_NE(r.upDown->Position(), r.min);
    }
}

// A click anywhere on a check box's width, the design's 113 and 97 pixels,
// toggles it: at its left edge, in its middle and at its right edge.
TEST_F(WindowTest, CheckBoxesTakeAClickOnTheirWholeWidth) {
    TForm1& form = Open();
    for (QCheckBox* box : {form.HoleCB1, form.PrintOpeningCheckBox}) {
        ASSERT_EQ(box->width(), box == form.HoleCB1 ? 113 : 97);
        for (int x : {1, box->width() / 2, box->width() - 2}) {
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, {x, box->height() / 2});
            EXPECT_NE(box->isChecked(), before) << box->text().toStdString() << " at x " << x;
        }
    }
}
