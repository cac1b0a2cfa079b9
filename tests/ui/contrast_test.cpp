// The radio buttons' circles and the check boxes' boxes stand out from the
// window as the guidelines for non-text contrast ask (3:1), measured on the
// window's own pixels, in a light theme and a dark one.
#include "tests/ui/windowfixture.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNonTextContrast = 3.0;

// The relative luminance of an sRGB colour.
double Luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// A button's indicator (a radio button's circle, a check box's box) as the
// window shows it: the window grabbed whole, and the indicator's square in
// it, in the grab's pixels.
struct Indicator {
    QImage shot;
    QRectF square;
    // What surrounds the indicator: the pixel just off its square's corner.
    QRgb Background() const { return shot.pixel((square.topLeft() - QPointF(1, 1)).toPoint()); }
};

Indicator IndicatorOf(TForm1& form, QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect indicator = button.style()->subElementRect(element, &option, &button);
    const QPixmap shot = form.grab();
    const qreal scale = shot.devicePixelRatio();
    const QRectF square(QPointF(button.mapTo(&form, indicator.topLeft())) * scale,
                        QSizeF(indicator.size()) * scale);
    return {shot.toImage(), square};
}

// How the indicator's edge stands out where it stands out least: along each
// of 32 rays from the square's middle to its edge, the pixel most unlike
// the background around the indicator; the weakest of those.
double EdgeContrast(const Indicator& indicator) {
    const QPointF middle = indicator.square.center();
    double weakest = 100;
    for (int ray = 0; ray < 32; ++ray) {
        const QPointF step = QPointF(std::cos(ray * M_PI / 16), std::sin(ray * M_PI / 16)) / 4;
        double strongest = 1;
        for (QPointF on = middle; indicator.square.contains(on); on += step) {
            const QPoint at(static_cast<int>(std::floor(on.x())),
                            static_cast<int>(std::floor(on.y())));
            strongest =
                std::max(strongest, Contrast(indicator.shot.pixel(at), indicator.Background()));
        }
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

struct Theme {
    const char* name;
    QPalette (*palette)();
};

// Qt's own light palette, as on a system with no desktop theme.
QPalette Light() {
    return QApplication::style()->standardPalette();
}

// GNOME's Adwaita in its dark variant, as Qt's GTK platform theme gives it
// (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark): its active colours.
QPalette AdwaitaDark() {
    QPalette dark(QColor(0xf0f0f0), QColor(0x323232), QColor(0x4b4b4b), QColor(0x212121),
                  QColor(0x262626), QColor(0xf0f0f0), QColor(0x4b4b4b), QColor(0x242424),
                  QColor(0x323232));
    dark.setColor(QPalette::Midlight, QColor(0x2a2a2a));
    dark.setColor(QPalette::Shadow, QColor(0x191919));
    dark.setColor(QPalette::Highlight, QColor(0x308cc6));
    dark.setColor(QPalette::HighlightedText, QColor(0xf0f0f0));
    dark.setColor(QPalette::AlternateBase, QColor(0x2b2b2b));
    return dark;
}

void PrintTo(const Theme& theme, std::ostream* os) {
    *os << theme.name;
}

class Indicators : public WindowTest, public ::testing::WithParamInterface<Theme> {
  protected:
    Indicators() { QApplication::setPalette(GetParam().palette()); }
    ~Indicators() override { QApplication::setPalette(before); }

    const QPalette before = QApplication::palette();
};

} // namespace

TEST_P(Indicators, StandOutFromTheWindow) {
    TForm1& form = Open();
    ASSERT_FALSE(form.RoundedRadioButton->isChecked());
    EXPECT_GE(
        EdgeContrast(IndicatorOf(form, *form.RoundedRadioButton, QStyle::SE_RadioButtonIndicator)),
        kNonTextContrast)
        << "an unselected radio button's circle";
    form.HoleCB1->setChecked(false);
    EXPECT_GE(EdgeContrast(IndicatorOf(form, *form.HoleCB1, QStyle::SE_CheckBoxIndicator)),
              kNonTextContrast)
        << "an empty check box";

    // The selected button's mark stands out from the circle's fill.
    ASSERT_TRUE(form.RectangleRadioButton->isChecked());
    const Indicator selected =
        IndicatorOf(form, *form.RectangleRadioButton, QStyle::SE_RadioButtonIndicator);
    const QRgb mark = selected.shot.pixel(selected.square.center().toPoint());
    EXPECT_GE(Contrast(mark, form.palette().color(QPalette::Base).rgb()), kNonTextContrast);
}

INSTANTIATE_TEST_SUITE_P(Window, Indicators,
                         ::testing::Values(Theme{"Light", Light},
                                           Theme{"AdwaitaDark", AdwaitaDark}),
                         [](const auto& row) { return std::string(row.param.name); });
