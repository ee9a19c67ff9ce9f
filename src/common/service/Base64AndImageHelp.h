#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Turns the Base64 text of a picture sent by the service into its bytes.
class Base64AndImageHelp
{
public:
    // No text: logs "无图片内容！" and gives no bytes. Empty text: empty bytes. White space and "="
    // are skipped wherever they stand; any other character outside the alphabet, a text that is not
    // ASCII, or a last group of a single value gives no bytes.
    static std::optional<QByteArray> mydataWithBase64EncodedString(const std::optional<QString> &string);
};
