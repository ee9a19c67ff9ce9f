/*
 * Reports the device's model, system name, system version and locale from QSysInfo and QLocale,
 * and compares the system version with a dotted version number.
 */
#include "platform/core/Device.h"

#include <QLocale>
#include <QSysInfo>
#include <QVersionNumber>

QString Device::model()
{
    // The model is the CPU architecture with "PC " in front, such as "PC x86_64".
    return QStringLiteral("PC %1").arg(QSysInfo::currentCpuArchitecture());
}

QString Device::systemName()
{
    return QSysInfo::productType();
}

QString Device::systemVersion()
{
    return QSysInfo::productVersion();
}

QString Device::locale()
{
    return QLocale::system().name();
}

bool Device::systemVersionAtLeast(const QString &version)
{
    const QVersionNumber own = QVersionNumber::fromString(systemVersion());
    // An unknown version counts as current.
    if (own.isNull())
        return true;
    // The comparison goes segment by segment as numbers, so "10.0" counts as at least "7.0", which
    // a plain text comparison would not give.
    return own >= QVersionNumber::fromString(version);
}
