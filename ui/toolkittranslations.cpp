/*
 * Looks for a qtbase file matching the system's locale in Qt's own translations folder.
 */
#include "ui/toolkittranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

void LoadToolkitTranslations(QCoreApplication& app) {
    // Owned by app, since installing a translator does not take it over.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui
