#pragma once

#include <QByteArray>
#include <QString>

// The application's settings: compiled-in defaults, each overridable by an environment variable
// named TAVRIN_ + the setting's name in upper snake case (webDomainName -> TAVRIN_WEB_DOMAIN_NAME).
// Read on every call, so a changed environment takes effect at once.
class Settings
{
public:
    static QString value(const char *name, const QString &defaultValue);
    static QByteArray environmentName(const char *name);
};
