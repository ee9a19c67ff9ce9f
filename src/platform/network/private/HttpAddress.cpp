/*
 * Converts request addresses from text to percent-encoded bytes and from bytes to QUrl. Derives
 * from a QUrl whether it can be requested, whether it is https, its port and its origin key.
 */
#include "platform/network/private/HttpAddress.h"

namespace HttpAddress {

QByteArray fromText(const QString &address)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII from '!' to '~' is kept, '%' included, so existing triples pass
        // unchanged; a space becomes %20 and 'é' (UTF-8 C3 A9) becomes %C3%A9.
        if (byte > 0x20 && byte < 0x7f) {
            encoded.append(c);
        } else {
            encoded.append('%');
            encoded.append(hex[byte >> 4]);
            encoded.append(hex[byte & 0xf]);
        }
    }
    return encoded;
}

QUrl toUrl(const QByteArray &encoded)
{
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

bool isUsable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool isSecure(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

quint16 portOf(const QUrl &url)
{
    // An explicit port wins; otherwise 443 for https and 80 for any other scheme.
    return quint16(url.port(isSecure(url) ? 443 : 80));
}

QString originOf(const QUrl &url)
{
    return url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + u':'
        + QString::number(portOf(url));
}

} // namespace HttpAddress
