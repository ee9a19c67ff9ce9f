/*
 * Reads each service setting from Settings, with a compiled-in fallback. The two base addresses
 * lose their trailing slashes; the other values are returned as stored.
 */
#include "common/service/ServiceSettings.h"

#include "platform/core/Settings.h"

namespace {
QString withoutTrailingSlash(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
}

QString ServiceSettings::webDomainName()
{
    return withoutTrailingSlash(Settings::value("webDomainName", QStringLiteral("http://www.example.org")));
}

QString ServiceSettings::appApiDomainName()
{
    return withoutTrailingSlash(Settings::value("appApiDomainName", QStringLiteral("http://api.example.org")));
}

QString ServiceSettings::connectionTestHost()
{
    // A host name rather than an address, so it is left unstripped.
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
                           QStringLiteral("7,3,30,12,0,25,18,9,21,1,14,28,5,16,23,10,2,31,19,8,26,13,4,29,17,6,22,11,27,15,20"));
}
