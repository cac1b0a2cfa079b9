#pragma once
// Tries fonts for the window without giving them to it: a font change runs
// through every control (and lays the information text out anew), which
// costs far more than measuring.
#include <QFontMetricsF>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class QFont;
class QFontMetrics;
class QPaintDevice;
class QWidget;

namespace ui {

class WindowFontTrial {
  public:
    // The window's controls as they stand now; the trial changes none of
    // them.
    explicit WindowFontTrial(const QWidget& window);

    // Whether every text under the window would fit its control (TextsFit)
    // with `font` set on the window. Measures with font's own engine (made
    // if no control has used the font yet) every text that a sample of the
    // family at another size cannot tell fits, and keeps the engine as the
    // family's sample.
    bool Fits(const QFont& font);

    // Whether `font` surely fails, judged without making its engine from the
    // texts' widths in an engine of the same family at another size that the
    // trial already has: where the family's advances are its outlines' own
    // (light or no hinting), widths grow with the size but for the rounding
    // of each glyph's advance. False where that cannot tell.
    bool SurelyFails(const QFont& font);

    // Takes `font` as the measure of `family` at font's pixel size, unless
    // the family has a measure already.
    void MeasureFamilyWith(const QString& family, const QFont& font);

    // The widths a text of `glyphs` glyphs may have at toPixels when it is
    // `measured` wide at fromPixels, in an engine whose advances scale.
    static std::pair<qreal, qreal> WidthRange(qreal measured, int fromPixels, int toPixels,
                                              int glyphs);

    // Whether w's text fits its control when drawn with `metrics`.
    static bool TextFits(const QWidget& w, const QFontMetrics& metrics);

    // w's text and the width the control takes beside it; false for a
    // control without a text to fit.
    static bool TextOf(const QWidget& w, QString& text, int& beside);

  private:
    // A control that takes the window's font and has a text to fit.
    struct Text {
        const QWidget* control;
        QString text;
        int beside; // what the control takes beside the text
    };
    // One family measured at one size.
    struct Sample {
        Sample(const QFont& font, int size, const QPaintDevice* device);
        qreal Width(const Text& t);

        QFontMetricsF metrics;
        int pixels;
        int lineHeight;
        std::map<const QWidget*, qreal> widths;
        int scales = -1; // -1 not known yet; 0 or 1
    };
    bool Scales(Sample& sample);
    // The family's sample at another size than font's, if its advances scale.
    Sample* ScalingSample(const QFont& font);
    enum class Verdict { Fits, Fails, Unsure };
    // Whether t surely fits or fails at `pixels` by its width in sample.
    static Verdict Judge(Sample& sample, const Text& t, int pixels);

    const QWidget& window_;
    // The controls with a font of their own (the status bar's) fit or not
    // whatever the window's font: they are measured once.
    bool ownFontsFit_ = true;
    // The controls that take the window's font, the one that failed last
    // first: a font that fails mostly fails on one text, which the next
    // try then measures before any other.
    std::vector<Text> taking_;
    std::map<QString, Sample> samples_; // by family
};

} // namespace ui
