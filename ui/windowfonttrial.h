#pragma once
// Tries fonts for the window without giving them to it: a font change runs
// through every control (and lays the information text out anew), which
// costs far more than measuring.
#include <vector>

class QFont;
class QFontMetrics;
class QWidget;

namespace ui {

class WindowFontTrial {
  public:
    // The window's controls as they stand now; the trial changes none of
    // them.
    explicit WindowFontTrial(const QWidget& window);

    // Whether every text under the window would fit its control (TextsFit)
    // with `font` set on the window.
    bool Fits(const QFont& font);

    // Whether w's text fits its control when drawn with `metrics`.
    static bool TextFits(const QWidget& w, const QFontMetrics& metrics);

  private:
    const QWidget& window_;
    // The controls with a font of their own (the status bar's) fit or not
    // whatever the window's font: they are measured once.
    bool ownFontsFit_ = true;
    // The controls that take the window's font, the one that failed last
    // first: a font that fails mostly fails on one text, which the next
    // try then measures before any other.
    std::vector<const QWidget*> taking_;
};

} // namespace ui
