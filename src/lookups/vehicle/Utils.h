#pragma once

#include <QString>

// The two steps of the vehicle query's signature. The prefix and suffix are secrets of the
// service's scheme: nothing here logs or shows them.
class Utils
{
public:
    // signPrefix + text + signSuffix.
    QString surroundStrSend(const QString &text) const;
    // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    QString encryptSendString(const QString &text) const;
};
