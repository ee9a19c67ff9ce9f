#pragma once

#include <QLocale>

class QCoreApplication;

// Qt's own texts in the user's language: the descriptions of network errors that the failure
// alert shows come from Qt, and Qt ships their translations beside its libraries.
class ApplicationTranslations
{
public:
    // Installs Qt's translations for the locale into the application; false when none is found
    // (an English system needs none).
    static bool install(QCoreApplication *application, const QLocale &locale = QLocale::system());
};
