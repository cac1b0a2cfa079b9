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

constexpr int kDesignPixels = 11;
constexpr int kSmallestPixels = 7;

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

// Whether w's text fits when drawn with `metrics`.
bool Fits(const QWidget& w, const QFontMetrics& metrics) {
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

// Whether w takes the window's font, that is, neither it nor a parent below
// the window was given a font of its own (as the status bar is).
bool TakesWindowFont(const QWidget& w, const QWidget& window) {
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_SetFont))
            return false;
    return true;
}

// TextsFit as it would be with `font` set on the window, measured without
// setting it: a font change runs through every control (and lays the
// information text out anew), which costs far more than the measuring.
bool TextsFitIn(const QWidget& window, const QFont& font) {
    const QFontMetrics metrics(font, &window);
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children)
        if (w->window() == &window &&
            !Fits(*w, TakesWindowFont(*w, window) ? metrics : w->fontMetrics()))
            return false;
    return true;
}

} // namespace

const std::vector<const char*>& WindowFontFamilies() {
    static const std::vector<const char*> families = {
        "Microsoft Sans Serif", "Liberation Sans",       "Arimo",
        "Nimbus Sans",          "DejaVu Sans Condensed", "DejaVu Sans"};
    return families;
}

bool TextsFit(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>();
    for (const QWidget* w : children)
        if (w->window() == &window && !Fits(*w, w->fontMetrics()))
            return false;
    return true;
}

void ChooseWindowFont(QWidget& window) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("MS Sans Serif"))) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(kDesignPixels);
        window.setFont(font);
        return;
    }
    QStringList present;
    for (const char* family : WindowFontFamilies())
        if (families.contains(QString::fromLatin1(family)))
            present << QString::fromLatin1(family);
    QFont font = window.font();
    for (int pixels = kDesignPixels; pixels >= kSmallestPixels; --pixels) {
        for (const QString& family : present) {
            font.setFamily(family);
            font.setPixelSize(pixels);
            if (TextsFitIn(window, font)) {
                window.setFont(font);
                return;
            }
        }
    }
    // Nothing fits: keep the system's sans serif at the design's height.
    font = QFont();
    font.setPixelSize(kDesignPixels);
    window.setFont(font);
}

} // namespace ui
