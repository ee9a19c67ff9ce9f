/*
 * Percent-decodes a text into bytes, then reads those bytes as UTF-8, and rejects both malformed
 * "%" triples and invalid UTF-8.
 */
#include "platform/core/PercentDecoding.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

std::optional<QString> PercentDecoding::decode(const QString &text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i) != '%') {
            bytes.append(encoded.at(i));
            continue;
        }
        // The bounds checks give -1 for a "%" in the last two places, so "a%4" fails instead of
        // reading past the end.
        const int high = i + 1 < encoded.size() ? hexValue(encoded.at(i + 1)) : -1;
        const int low = i + 2 < encoded.size() ? hexValue(encoded.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        // Decoded bytes go into a separate buffer, so a "%25" becomes a literal "%" and is not
        // decoded a second time.
        bytes.append(char(high * 16 + low));
        // This skips the two hex digits; the loop's ++i then moves past the second one.
        i += 2;
    }
    // A leading byte-order mark is a character of the text like any other.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Characters outside "%" triples go through their own UTF-8 bytes, so they come back
    // unchanged.
    QString decoded = utf8.decode(bytes);
    // This catches bytes that do not form UTF-8, such as a lone "%FF".
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}
