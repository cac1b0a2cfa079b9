#include "ui/windowfonttrial.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A glyph's advance is its outline's advance cut down to a 64th of a pixel;
// a kerning pair's adjustment is rounded to a 64th.
constexpr qreal kAdvanceStep = 1.0 / 64;
constexpr qreal kKerningStep = 1.0 / 128;
// The scale from the font's units to pixels is itself rounded, to a 65536th
// of a pixel per 64 units: a share of the width smaller than this.
constexpr qreal kScaleRounding = 1.0 / 1024;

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
int LabelRoom(const QLabel& label, int lineHeight) {
    const QWidget* parent = label.parentWidget();
    if (!parent)
        return label.width();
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

// The width w gives its text in a font whose lines are lineHeight high; a
// taller line only meets more controls, so the room never grows with it.
int Room(const QWidget& w, int lineHeight) {
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return LabelRoom(*label, lineHeight);
    if (qobject_cast<const QRadioButton*>(&w))
        return w.parentWidget()->width();
    return w.width();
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

WindowFontTrial::Sample::Sample(const QFont& font, int size, const QPaintDevice* device)
    : metrics(font, device), pixels(size), lineHeight(QFontMetrics(font, device).height()) {}

qreal WindowFontTrial::Sample::Width(const Text& t) {
    auto [at, added] = widths.try_emplace(t.control, 0);
    if (added)
        at->second = metrics.horizontalAdvance(t.text);
    return at->second;
}

WindowFontTrial::WindowFontTrial(const QWidget& window) : window_(window) {
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if (w->window() != &window)
            continue;
        Text t{w, {}, 0};
        if (!TakesWindowFont(*w, window)) {
            if (ownFontsFit_)
                ownFontsFit_ = TextFits(*w, w->fontMetrics());
        } else if (TextOf(*w, t.text, t.beside)) {
            taking_.push_back(t);
        }
    }
    // The labels first: the design sized them to their texts, so they have
    // the least room to spare.
    std::stable_partition(taking_.begin(), taking_.end(), [](const Text& t) {
        return qobject_cast<const QLabel*>(t.control) != nullptr;
    });
}

bool WindowFontTrial::Fits(const QFont& font) {
    if (!ownFontsFit_)
        return false;
    // The texts that surely fit by their widths at another size need not be
    // measured again; the font's engine is made only for those that remain.
    Sample* sample = ScalingSample(font);
    const QFontMetrics metrics(font, &window_);
    bool measured = false;
    for (auto t = taking_.begin(); t != taking_.end(); ++t) {
        if (sample && Judge(*sample, *t, font.pixelSize()) == Verdict::Fits)
            continue;
        measured = true;
        if (metrics.horizontalAdvance(t->text) + t->beside > Room(*t->control, metrics.height())) {
            std::rotate(taking_.begin(), t, t + 1);
            samples_.try_emplace(font.family(), font, font.pixelSize(), &window_);
            return false;
        }
    }
    if (measured)
        samples_.try_emplace(font.family(), font, font.pixelSize(), &window_);
    return true;
}

void WindowFontTrial::MeasureFamilyWith(const QString& family, const QFont& font) {
    // Asked first, since the font's pixel size makes its engine.
    if (samples_.count(family) == 0)
        samples_.try_emplace(family, font, QFontInfo(font).pixelSize(), &window_);
}

// Full hinting gives every glyph a whole-pixel advance fitted to its size,
// and so does a bitmap font: such an engine's texts are all whole pixels
// wide. An advance that is not tells that the engine keeps its outlines'.
bool WindowFontTrial::Scales(Sample& sample) {
    if (sample.scales < 0) {
        sample.scales = 0;
        for (const Text& t : taking_) {
            const qreal width = sample.Width(t);
            if (width != std::floor(width)) {
                sample.scales = 1;
                break;
            }
        }
    }
    return sample.scales == 1;
}

std::pair<qreal, qreal> WindowFontTrial::WidthRange(qreal measured, int fromPixels, int toPixels,
                                                    int glyphs) {
    const qreal ratio = qreal(toPixels) / fromPixels;
    // Each advance is at most one step short of its true width at either
    // size; each kerning pair is off by at most half a step at either size.
    const qreal kerning = glyphs * kKerningStep * (1 + ratio);
    const qreal scaled = measured * ratio;
    const qreal scale = scaled * kScaleRounding;
    return {scaled - glyphs * kAdvanceStep - kerning - scale,
            scaled + ratio * glyphs * kAdvanceStep + kerning + scale};
}

WindowFontTrial::Sample* WindowFontTrial::ScalingSample(const QFont& font) {
    const auto found = samples_.find(font.family());
    if (found == samples_.end() || found->second.pixels == font.pixelSize() ||
        !Scales(found->second))
        return nullptr;
    return &found->second;
}

WindowFontTrial::Verdict WindowFontTrial::Judge(Sample& sample, const Text& t, int pixels) {
    const qreal ratio = qreal(pixels) / sample.pixels;
    // The ascent and the descent are each rounded at either size.
    const int slack = 2 * (1 + int(std::ceil(ratio)));
    const int shortestLine = std::max(0, int(std::floor(sample.lineHeight * ratio)) - slack);
    const int longestLine = int(std::ceil(sample.lineHeight * ratio)) + slack;
    const auto [narrowest, widest] =
        WidthRange(sample.Width(t), sample.pixels, pixels, int(t.text.size()));
    if (qRound(std::max<qreal>(narrowest, 0)) + t.beside > Room(*t.control, shortestLine))
        return Verdict::Fails;
    if (qRound(widest) + t.beside <= Room(*t.control, longestLine))
        return Verdict::Fits;
    return Verdict::Unsure;
}

bool WindowFontTrial::SurelyFails(const QFont& font) {
    if (!ownFontsFit_)
        return true;
    Sample* sample = ScalingSample(font);
    if (!sample)
        return false;
    for (auto t = taking_.begin(); t != taking_.end(); ++t)
        if (Judge(*sample, *t, font.pixelSize()) == Verdict::Fails) {
            std::rotate(taking_.begin(), t, t + 1);
            return true;
        }
    return false;
}

bool WindowFontTrial::TextOf(const QWidget& w, QString& text, int& beside) {
    beside = 0;
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        text = label->text();
        return label->pixmap().isNull();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        text = edit->text();
        beside = 6;
    } else if (auto* group = qobject_cast<const QGroupBox*>(&w)) {
        text = group->title();
        beside = 16;
    } else if (auto* radio = qobject_cast<const QRadioButton*>(&w)) {
        text = radio->text();
        beside = IndicatorRoom(w) + 16;
    } else if (auto* box = qobject_cast<const QCheckBox*>(&w)) {
        text = box->text();
        beside = IndicatorRoom(w);
    } else if (auto* button = qobject_cast<const QPushButton*>(&w)) {
        text = button->text();
        beside = 4;
    } else {
        return false;
    }
    return true;
}

bool WindowFontTrial::TextFits(const QWidget& w, const QFontMetrics& metrics) {
    QString text;
    int beside = 0;
    if (!TextOf(w, text, beside))
        return true;
    return metrics.horizontalAdvance(text) + beside <= Room(w, metrics.height());
}

} // namespace ui
