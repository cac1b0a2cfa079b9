#pragma once
// Qt's own texts (the print and colour dialogs, the error box's OK) in the
// language of the system's locale. The window's own texts are the design's
// and stay as they are.
class QCoreApplication;

namespace ui {

// Installs Qt's translation for the system's locale on app, when Qt has one.
void LoadToolkitTranslations(QCoreApplication& app);

} // namespace ui
