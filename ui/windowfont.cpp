#include "ui/windowfont.h"

#include "ui/windowfontcache.h"
#include "ui/windowfonttrial.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace ui {

namespace {

constexpr int kDesignPixels = 11;
constexpr int kSmallestPixels = 7;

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
        if (w->window() == &window && !WindowFontTrial::TextFits(*w, w->fontMetrics()))
            return false;
    return true;
}

QFont WindowFontAmong(const QWidget& window, const QStringList& families) {
    WindowFontTrial trial(window);
    // The window's font as it stands has its engine already: where it is
    // one of the families, and its advances scale, its widths tell that
    // family's at the other sizes (the fonts tried differ from it in family
    // and size alone).
    const QFont standing = window.font();
    const QString standingFamily = QFontInfo(standing).family();
    if (families.contains(standingFamily))
        trial.MeasureFamilyWith(standingFamily, standing);
    QFont font = standing;
    for (int pixels = kDesignPixels; pixels >= kSmallestPixels; --pixels) {
        for (const QString& family : families) {
            font.setFamily(family);
            // The design's size was made for a narrower face than these: a
            // family measured first one size below mostly rejects the
            // design's size from those widths, without an engine of its
            // own, and then fits at that size, whose engine it already has.
            if (pixels == kDesignPixels) {
                font.setPixelSize(pixels - 1);
                trial.MeasureFamilyWith(family, font);
            }
            font.setPixelSize(pixels);
            if (!trial.SurelyFails(font) && trial.Fits(font))
                return font;
        }
    }
    // Nothing fits: keep the system's sans serif at the design's height.
    font = QFont();
    font.setPixelSize(kDesignPixels);
    return font;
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
    // The choice the same fonts gave before, as long as every text still
    // fits in it; otherwise the fonts are tried, and their choice kept.
    const QString key = WindowFontKey(window, present);
    if (const std::optional<QFont> kept = KeptWindowFont(key, window.font())) {
        window.setFont(*kept);
        if (TextsFit(window))
            return;
    }
    const QFont chosen = WindowFontAmong(window, present);
    window.setFont(chosen);
    KeepWindowFont(key, chosen);
}

} // namespace ui
