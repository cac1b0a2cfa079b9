// What reaches the user besides the eye: the names a screen reader reads
// through Qt's accessibility interface, and check boxes that take a click
// anywhere on their width.
#include "tests/ui/windowfixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

#include <set>

namespace {

// How a control's text reads to a screen reader.
enum class Text { None, ReadOnly, Editable };

struct Readable {
    const char* name;
    QWidget* (*control)(TForm1&);
    QAccessible::Role role;
    const char* accessibleName; // nullptr: any name of its own
    bool described;             // it has a description beside its name
    Text text;
};

#define CONTROL(field) [](TForm1& f) -> QWidget* { return f.field; }

// Every control of the window: the form's widgets that have a name.
const Readable kReadable[] = {
    {"Image1", CONTROL(Image1), QAccessible::Graphic, "Quorvale logo", true, Text::None},
    {"ExitButton", CONTROL(ExitButton), QAccessible::Button, "Exit", false, Text::None},
    {"PrintButton", CONTROL(PrintButton), QAccessible::Button, nullptr, false, Text::None},
    {"StatusBar1", CONTROL(StatusBar1), QAccessible::StatusBar, "Status", true, Text::None},
    {"StatusPanel1", CONTROL(StatusBar1->findChild<QLabel*>("StatusPanel1")),
     QAccessible::StaticText, nullptr, false, Text::None},
    {"StatusPanel2", CONTROL(StatusBar1->findChild<QLabel*>("StatusPanel2")),
     QAccessible::StaticText, "Version 1.0a", false, Text::None},
    {"StatusPanel3", CONTROL(StatusBar1->findChild<QLabel*>("StatusPanel3")),
     QAccessible::StaticText, "06-09-2001", false, Text::None},
    {"StaticText1", CONTROL(StaticText1), QAccessible::StaticText, nullptr, false, Text::None},
    {"StaticText2", CONTROL(StaticText2), QAccessible::StaticText, "Width", false, Text::None},
    {"WEdit", CONTROL(WEdit), QAccessible::EditableText, "Width", true, Text::ReadOnly},
    {"WUpDown", CONTROL(WUpDown), QAccessible::SpinBox, nullptr, true, Text::None},
    {"StaticText3", CONTROL(StaticText3), QAccessible::StaticText, "Opening", false, Text::None},
    {"HEdit", CONTROL(HEdit), QAccessible::EditableText, "Opening", true, Text::ReadOnly},
    {"HUpDown", CONTROL(HUpDown), QAccessible::SpinBox, nullptr, true, Text::None},
    {"PrinterSetupButton", CONTROL(PrinterSetupButton), QAccessible::Button, nullptr, false,
     Text::None},
    {"TagsAcrossEdit", CONTROL(TagsAcrossEdit), QAccessible::EditableText, "Tags across", true,
     Text::ReadOnly},
    {"TagsDownEdit", CONTROL(TagsDownEdit), QAccessible::EditableText, "Tags down", true,
     Text::ReadOnly},
    // Not read-only: what the user types there is dropped at the next fill.
    {"AdRE", CONTROL(AdRE), QAccessible::EditableText, "Print notice", true, Text::Editable},
    {"ContinueButton", CONTROL(ContinueButton), QAccessible::Button, "Continue", false, Text::None},
    {"TypeRadioGroup", CONTROL(TypeRadioGroup), QAccessible::Grouping, "3. Kind of Brelloc", false,
     Text::None},
    {"RectangleRadioButton", CONTROL(RectangleRadioButton), QAccessible::RadioButton, "Rectangle",
     false, Text::None},
    {"RoundedRadioButton", CONTROL(RoundedRadioButton), QAccessible::RadioButton, "Rounded Corners",
     false, Text::None},
    {"OvalRadioButton", CONTROL(OvalRadioButton), QAccessible::RadioButton, "Oval/Circle", false,
     Text::None},
    {"InfoRichEdit", CONTROL(InfoRichEdit), QAccessible::EditableText,
     "Terms of use and instructions", true, Text::ReadOnly},
    {"HoleCB1", CONTROL(HoleCB1), QAccessible::CheckBox, "Print Punch Hole", false, Text::None},
    {"SelectPrintColorButton", CONTROL(SelectPrintColorButton), QAccessible::Button, nullptr, false,
     Text::None},
    {"PrintOpeningCheckBox", CONTROL(PrintOpeningCheckBox), QAccessible::CheckBox, "Print Opening",
     false, Text::None},
};

void PrintTo(const Readable& r, std::ostream* os) {
    *os << r.name;
}

// The controls a user moves to, by Tab, a click or an arrow key.
bool TakesFocus(QWidget* control) {
    return control->focusPolicy() != Qt::NoFocus;
}

class ScreenReader : public WindowTest, public ::testing::WithParamInterface<Readable> {};

} // namespace

TEST_P(ScreenReader, ReadsANameAndWhetherItsTextCanBeChanged) {
    TForm1& form = Open();
    const Readable& r = GetParam();
    QWidget* control = r.control(form);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), r.role);
    const QString name = face->text(QAccessible::Name).trimmed();
    EXPECT_FALSE(name.isEmpty());
    if (r.accessibleName) {
        EXPECT_EQ(name, r.accessibleName);
    }
    EXPECT_EQ(!face->text(QAccessible::Description).isEmpty(), r.described);

    const QAccessible::State state = face->state();
    EXPECT_EQ(state.editable, r.text == Text::Editable) << "editable";
    if (r.text != Text::None) {
        EXPECT_EQ(state.readOnly, r.text == Text::ReadOnly) << "read-only";
        // Its text is read through the text interface, whole.
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr);
        const QString shown = control->property("plainText").isValid()
                                  ? control->property("plainText").toString()
                                  : control->property("text").toString();
        EXPECT_EQ(text->text(0, text->characterCount()), shown);
    }
    // No two controls a user moves to share a name.
    if (TakesFocus(control))
        for (const Readable& other : kReadable) {
            QWidget* otherControl = other.control(form);
            if (otherControl != control && TakesFocus(otherControl)) {
                EXPECT_NE(QAccessible::queryAccessibleInterface(otherControl)
                              ->text(QAccessible::Name)
                              .trimmed()
                              .toStdString(),
                          name.toStdString())
                    << other.name;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Window, ScreenReader, ::testing::ValuesIn(kReadable),
                         [](const auto& row) { return std::string(row.param.name); });

// The table holds every control the window's form makes.
TEST_F(WindowTest, ScreenReaderTableNamesEveryControl) {
    TForm1& form = Open();
    std::set<QWidget*> listed;
    for (const Readable& r : kReadable)
        listed.insert(r.control(form));
    for (QWidget* child : form.findChildren<QWidget*>()) {
        // Qt's own parts of a control (scroll bars, viewports) have no form name.
        if (child->objectName().isEmpty() || child->objectName().startsWith("qt_"))
            continue;
        EXPECT_TRUE(listed.count(child)) << child->objectName().toStdString();
    }
}

// A read-only edit's text reads as a user sees it: by the character, its
// selection and cursor, and where a character stands on the screen.
TEST_F(WindowTest, ScreenReaderReadsAReadOnlyEditsText) {
    printer.metrics = {4800, 6300, 600};
    TForm1& form = Open();
    QLineEdit* edit = form.TagsAcrossEdit;
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(edit->text(), "Tags Across = 2");
    EXPECT_EQ(text->characterCount(), 15);
    EXPECT_EQ(text->text(5, 11), "Across");
    text->setSelection(0, 5, 11);
    EXPECT_EQ(edit->selectedText(), "Across");
    EXPECT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(5, 11));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(3);
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(text->cursorPosition(), 3);
    // Each character's box lies inside the edit, one after the other, and a
    // point in a box finds that character's offset.
    const QRect inside(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int lastRight = inside.left();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect box = text->characterRect(offset);
        if (edit->text().at(offset) == ' ') {
            lastRight = box.right();
            continue;
        }
        EXPECT_TRUE(inside.contains(box)) << offset;
        EXPECT_GE(box.left(), lastRight) << offset;
        lastRight = box.right();
        // The nearest cursor place to the box's left quarter is before it.
        EXPECT_EQ(text->offsetAtPoint(QPoint(box.left() + box.width() / 4, box.center().y())),
                  offset);
    }
    EXPECT_TRUE(text->characterRect(text->characterCount()).isEmpty());
    // Typing changes nothing.
    edit->setFocus();
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "Tags Across = 2");
}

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
