/*
 * Reads the service addresses and signing values from the settings. Each one falls back to a
 * built-in default when unset.
 */
#include "common/ServiceSettings.h"

#include "platform/Settings.h"

namespace {
QString withoutTrailingSlash(QString address)
{
    // Removes every trailing slash: "host//" becomes "host", and a value made only of slashes ends
    // up empty.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
}

QString ServiceSettings::webDomainName()
{
    // Trimmed whether it came from the settings or from the default.
    return withoutTrailingSlash(Settings::value("webDomainName", QStringLiteral("http://www.example.org")));
}

QString ServiceSettings::appApiDomainName()
{
    return withoutTrailingSlash(Settings::value("appApiDomainName", QStringLiteral("http://api.example.org")));
}

QString ServiceSettings::connectionTestHost()
{
    // Returned as stored. Only the two domain names are trimmed.
    return Settings::value("connectionTestHost", QStringLiteral("www.example.org"));
}

QString ServiceSettings::defaultPlatePrefix()
{
    return Settings::value("defaultPlatePrefix", QStringLiteral("冀"));
}

QString ServiceSettings::signPrefix()
{
    return Settings::value("signPrefix", QStringLiteral("tavrin-pre"));
}

QString ServiceSettings::signSuffix()
{
    return Settings::value("signSuffix", QStringLiteral("tavrin-suffix0"));
}

QString ServiceSettings::signDigitRule()
{
    return Settings::value("signDigitRule",
                           QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"));
}
