#include "ui/windowfont.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

int Advance(const QWidget& w, const QString& text) {
    return w.fontMetrics().horizontalAdvance(text);
}

// Room a check box or radio button leaves for its text.
int IndicatorRoom(const QWidget& w) {
    const QStyle* s = w.style();
    const bool radio = qobject_cast<const QRadioButton*>(&w) != nullptr;
    return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                          nullptr, &w) +
           s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                : QStyle::PM_CheckBoxLabelSpacing,
                          nullptr, &w);
}

// The width a label's text can use: up to the first control stacked above
// the label that reaches into its line of text (a label's line is centred
// in its height).
int LabelRoom(const QLabel& label) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return label.width();
    const int lineHeight = label.fontMetrics().height();
    const QRect line(label.x(), label.y() + (label.height() - lineHeight) / 2, label.width(),
                     lineHeight);
    int right = line.left() + line.width();
    bool above = false;
    for (const QObject* child : parent->children()) { // bottom to top
        if (child == &label) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!above || !sibling || sibling->isWindow() || !sibling->isVisibleTo(parent))
            continue;
        if (sibling->geometry().intersects(line) && sibling->x() > line.left())
            right = std::min(right, sibling->x());
    }
    return right - line.left();
}

bool Fits(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->pixmap().isNull() ? Advance(w, label->text()) <= LabelRoom(*label) : true;
    if (auto* edit = qobject_cast<const QLineEdit*>(&w))
        return Advance(w, edit->text()) + 6 <= w.width();
    if (auto* group = qobject_cast<const QGroupBox*>(&w))
        return Advance(w, group->title()) + 16 <= w.width();
    if (auto* radio = qobject_cast<const QRadioButton*>(&w))
        return IndicatorRoom(w) + Advance(w, radio->text()) + 16 <= w.parentWidget()->width();
    if (auto* box = qobject_cast<const QCheckBox*>(&w))
        return IndicatorRoom(w) + Advance(w, box->text()) <= w.width();
    if (auto* button = qobject_cast<const QPushButton*>(&w))
        return Advance(w, button->text()) + 4 <= w.width();
    return true;
}

} // namespace

bool TextsFit(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children)
        if (w->window() == &window && !Fits(*w))
            return false;
    return true;
}

void ChooseWindowFont(QWidget& window) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("MS Sans Serif"))) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        window.setFont(font);
        return;
    }
    static const char* const candidates[] = {
        "Microsoft Sans Serif", "Liberation Sans",       "Arimo",
        "Nimbus Sans",          "DejaVu Sans Condensed", "DejaVu Sans"};
    QFont font = window.font();
    for (int pixels = 11; pixels >= 7; --pixels) {
        for (const char* family : candidates) {
            if (!families.contains(QString::fromLatin1(family)))
                continue;
            font.setFamily(QString::fromLatin1(family));
            font.setPixelSize(pixels);
            window.setFont(font);
            if (TextsFit(window))
                return;
        }
    }
    // Nothing fits: keep the system's sans serif at the design's height.
    font = QFont();
    font.setPixelSize(11);
    window.setFont(font);
}

} // namespace ui
