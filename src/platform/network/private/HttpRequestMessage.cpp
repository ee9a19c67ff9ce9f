/*
 * Builds the bytes of one HTTP/1.1 request from a TransferSpec. The request line comes from the
 * method and the URL's path and query, and the Host header comes from the URL. The caller's
 * headers follow, filtered, then the headers this code owns, then the body. A header that could
 * split the message, or that the encoder sets itself, is dropped rather than refused, so only a
 * method that is not a token makes the whole request fail.
 */
#include "platform/network/private/HttpRequestMessage.h"

#include "platform/network/private/HttpAddress.h"
#include "platform/network/private/HttpSyntax.h"

namespace HttpRequestMessage {

namespace {

bool isSendable(const QPair<QByteArray, QByteArray> &header)
{
    // A value holding CR, LF or NUL could end its line early and start a further header, so such a
    // header is skipped.
    return HttpSyntax::isToken(header.first) && !header.second.contains('\r') && !header.second.contains('\n')
        && !header.second.contains('\0');
}

bool isNamed(const QByteArray &name, QByteArrayView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Set here from the request itself, never as given.
bool isOwnHeader(const QByteArray &name)
{
    return isNamed(name, "Host") || isNamed(name, "Content-Length") || isNamed(name, "Transfer-Encoding")
        || isNamed(name, "Cookie");
}

QByteArray targetOf(QUrl url)
{
    QUrl::FormattingOptions format = QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment
        | QUrl::FullyEncoded;
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    return url.toEncoded(format);
}

QByteArray hostOf(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']'; // an IPv6 address
    // A port is written only when it differs from the one HttpAddress::portOf gives for the same
    // URL without a port.
    if (url.port() != -1 && url.port() != HttpAddress::portOf(url.adjusted(QUrl::RemovePort)))
        host += ':' + QByteArray::number(url.port());
    return host;
}

} // namespace

std::optional<QByteArray> encode(const TransferSpec &spec, const QByteArray &cookies)
{
    if (!HttpSyntax::isToken(spec.method))
        return std::nullopt;
    QByteArray message = spec.method + ' ' + targetOf(spec.url) + " HTTP/1.1\r\n";
    message += "Host: " + hostOf(spec.url) + "\r\n";
    bool encodingAsked = false;
    for (const auto &header : spec.headers) {
        if (isOwnHeader(header.first) || !isSendable(header))
            continue;
        encodingAsked = encodingAsked || isNamed(header.first, "Accept-Encoding");
        message += header.first + ": " + header.second + "\r\n";
    }
    // gzip is asked for unless the caller named an encoding itself.
    if (!encodingAsked)
        message += "Accept-Encoding: gzip\r\n";
    if (!cookies.isEmpty())
        message += "Cookie: " + cookies + "\r\n";
    // A body, or a method that usually carries one, gets a length: an empty POST sends
    // "Content-Length: 0", while a GET without a body sends none.
    if (!spec.body.isEmpty() || spec.method == "POST" || spec.method == "PUT" || spec.method == "PATCH")
        message += "Content-Length: " + QByteArray::number(spec.body.size()) + "\r\n";
    message += "\r\n";
    message += spec.body;
    return message;
}

} // namespace HttpRequestMessage
