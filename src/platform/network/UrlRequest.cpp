/*
 * Builds UrlRequest values from a QUrl, encoded bytes or address text, and reads or replaces their
 * headers by case-insensitive name.
 */
#include "platform/network/UrlRequest.h"

#include "platform/network/private/HttpAddress.h"

UrlRequest UrlRequest::requestWithURL(const QUrl &url)
{
    UrlRequest request;
    request.url = url;
    return request;
}

UrlRequest UrlRequest::requestWithURL(const QByteArray &encodedAddress)
{
    // Encoded bytes go through HttpAddress::toUrl, so their percent triples are kept and not
    // decoded.
    return requestWithURL(HttpAddress::toUrl(encodedAddress));
}

UrlRequest UrlRequest::requestWithURL(const QString &address)
{
    // The text is first encoded by HttpAddress::fromText, then turned into a URL by the byte
    // overload.
    return requestWithURL(HttpAddress::fromText(address));
}

void UrlRequest::setValue(const QString &value, const QString &field)
{
    const QByteArray name = field.toUtf8();
    // Removes every header of that name, whatever its case: setting "Accept" after "accept" leaves
    // one header.
    headers.removeIf([&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value.toUtf8()});
}

QByteArray UrlRequest::value(const QByteArray &field) const
{
    for (const auto &[name, value] : headers) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
