/*
 * Percent-encodes text for form bodies: each UTF-8 byte outside a small unreserved ASCII set
 * becomes an upper-case "%XX", and body joins encoded key=value pairs with "&".
 */
#include "platform/core/FormUrlEncoding.h"

#include <QStringList>

namespace FormUrlEncoding {

namespace {

bool keptAsIs(char c)
{
    // Only these bytes stay as they are; a space becomes "%20", never "+", and "~" is encoded too.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_' || c == '.';
}

} // namespace

QString encode(const QString &value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = value.toUtf8();
    QByteArray out;
    // Each input byte grows to at most three output bytes.
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        if (keptAsIs(c)) {
            out.append(c);
        } else {
            // The byte is made unsigned so that the shift and mask pick its two hex digits: "é" is
            // C3 A9 in UTF-8 and becomes "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out.append('%');
            out.append(hex[byte >> 4]);
            out.append(hex[byte & 0x0F]);
        }
    }
    // Every output byte is ASCII, so reading it as Latin-1 leaves it unchanged.
    return QString::fromLatin1(out);
}

QByteArray body(const QList<QPair<QString, QString>> &fields)
{
    QStringList parts;
    parts.reserve(fields.size());
    // Keys and values are both encoded, so an "=" or "&" inside them becomes %3D or %26 and cannot
    // split a pair; an empty list gives an empty body.
    for (const auto &[key, value] : fields)
        parts.append(encode(key) + QLatin1Char('=') + encode(value));
    return parts.join(QLatin1Char('&')).toUtf8();
}

} // namespace FormUrlEncoding
