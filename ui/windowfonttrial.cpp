#include "ui/windowfonttrial.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {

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
int LabelRoom(const QLabel& label, const QFontMetrics& metrics) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return label.width();
    const int lineHeight = metrics.height();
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

// Whether w takes the window's font, that is, neither it nor a parent below
// the window was given a font of its own (as the status bar is).
bool TakesWindowFont(const QWidget& w, const QWidget& window) {
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_SetFont))
            return false;
    return true;
}

} // namespace

WindowFontTrial::WindowFontTrial(const QWidget& window) : window_(window) {
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if (w->window() != &window)
            continue;
        if (TakesWindowFont(*w, window))
            taking_.push_back(w);
        else if (ownFontsFit_)
            ownFontsFit_ = TextFits(*w, w->fontMetrics());
    }
    // The labels first: the design sized them to their texts, so they have
    // the least room to spare.
    std::stable_partition(taking_.begin(), taking_.end(), [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) != nullptr;
    });
}

bool WindowFontTrial::Fits(const QFont& font) {
    if (!ownFontsFit_)
        return false;
    const QFontMetrics metrics(font, &window_);
    for (auto w = taking_.begin(); w != taking_.end(); ++w)
        if (!TextFits(**w, metrics)) {
            std::rotate(taking_.begin(), w, w + 1);
            return false;
        }
    return true;
}

bool WindowFontTrial::TextFits(const QWidget& w, const QFontMetrics& metrics) {
    auto advance = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->pixmap().isNull() ? advance(label->text()) <= LabelRoom(*label, metrics)
                                        : true;
    if (auto* edit = qobject_cast<const QLineEdit*>(&w))
        return advance(edit->text()) + 6 <= w.width();
    if (auto* group = qobject_cast<const QGroupBox*>(&w))
        return advance(group->title()) + 16 <= w.width();
    if (auto* radio = qobject_cast<const QRadioButton*>(&w))
        return IndicatorRoom(w) + advance(radio->text()) + 16 <= w.parentWidget()->width();
    if (auto* box = qobject_cast<const QCheckBox*>(&w))
        return IndicatorRoom(w) + advance(box->text()) <= w.width();
    if (auto* button = qobject_cast<const QPushButton*>(&w))
        return advance(button->text()) + 4 <= w.width();
    return true;
}

} // namespace ui
