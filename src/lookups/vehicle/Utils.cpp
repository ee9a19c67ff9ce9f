/*
 * Builds the two signing steps: wraps text in the service's configured prefix and suffix, and
 * hashes text to MD5 hex.
 */
#include "lookups/vehicle/Utils.h"

#include "common/service/ServiceSettings.h"

#include <QCryptographicHash>

QString Utils::surroundStrSend(const QString &text) const
{
    return ServiceSettings::signPrefix() + text + ServiceSettings::signSuffix();
}

QString Utils::encryptSendString(const QString &text) const
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
