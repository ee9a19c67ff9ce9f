/*
 * Loads Qt's own qtbase translations for a locale from the folder where Qt keeps them, and
 * installs them into the application so that texts coming from Qt follow that language.
 */
#include "platform/core/ApplicationTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool ApplicationTranslations::install(QCoreApplication *application, const QLocale &locale)
{
    auto *translator = new QTranslator(application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator is parented to the application but is freed at once when nothing loads,
        // so no unused translator is left behind.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
