/*
 * Maps a setting's camelCase name to its TAVRIN_ environment variable and returns that variable's
 * value, or the default when the variable is unset or empty.
 */
#include "platform/core/Settings.h"

#include <QtGlobal>

QByteArray Settings::environmentName(const char *name)
{
    QByteArray result("TAVRIN_");
    const QByteArray plain(name);
    for (int i = 0; i < plain.size(); ++i) {
        const char c = plain.at(i);
        const bool upper = c >= 'A' && c <= 'Z';
        // An underscore goes before a capital only when a lower-case letter or digit comes before
        // it, so a run of capitals stays one word: urlAPIKey gives TAVRIN_URL_APIKEY.
        if (upper && i > 0) {
            const char previous = plain.at(i - 1);
            if ((previous >= 'a' && previous <= 'z') || (previous >= '0' && previous <= '9'))
                result += '_';
        }
        result += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return result;
}

QString Settings::value(const char *name, const QString &defaultValue)
{
    const QByteArray variable = environmentName(name);
    // An empty variable counts as unset, so setting a variable to nothing cannot clear a default.
    if (!qEnvironmentVariableIsEmpty(variable.constData()))
        return qEnvironmentVariable(variable.constData());
    return defaultValue;
}
