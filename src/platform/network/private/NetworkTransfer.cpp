/*
 * Runs one HTTP/1.1 request on the network thread, from encoding to outcome. send() encodes the
 * request and takes a pooled connection or opens a new one, writing the request once connected.
 * Every byte then goes through read() into an HttpReplyReader, and the reply's head decides
 * whether to follow a redirection, fail on authentication, or pass the reply on. Body pieces are
 * handed over or collected, with gzip inflated as it comes. finish() and fail() both end in end(),
 * which sets m_ended, pools or drops the socket and calls the finished handler. send, read and the
 * close, error and time-out handlers check m_ended first, because queued signals may still arrive
 * before deleteLater takes effect.
 */
#include "platform/network/private/NetworkTransfer.h"

#include "platform/network/GzipDecoder.h"
#include "platform/network/private/HttpAddress.h"
#include "platform/network/private/HttpConnectionPool.h"
#include "platform/network/private/HttpRequestMessage.h"

#include <QCoreApplication>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QTcpSocket>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

// The first header of that name wins, compared without case. An absent header gives an empty
// array, the same as one present with an empty value.
QByteArray headerOf(const RawHeaders &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray TransferOutcome::header(const QByteArray &name) const
{
    return headerOf(headers, name);
}

namespace {

// The statuses after which redirection() looks for a Location; any other status, 304 included, is
// a reply in its own right.
bool isRedirectStatus(int status)
{
    switch (status) {
    case 301:
    case 302:
    case 303:
    case 305:
    case 307:
    case 308:
        return true;
    default:
        return false;
    }
}

// Qt's own words, so that they come in the user's language with Qt's translations.
QString qtText(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

NetworkTransfer::NetworkTransfer(TransferSession session, const TransferSpec &spec, Handlers handlers,
                                 QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_spec(spec)
    , m_handlers(std::move(handlers))
{
    // The timer is single-shot and restarted on every sign of progress (send, connect, write,
    // read), so the interval bounds each silence, not the whole transfer.
    m_timer.setSingleShot(true);
    m_timer.setInterval(spec.inactivityTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &NetworkTransfer::onTimeout);
    QMetaObject::invokeMethod(this, &NetworkTransfer::send, Qt::QueuedConnection);
}

NetworkTransfer::~NetworkTransfer()
{
    release();
}

void NetworkTransfer::abort()
{
    // m_ended is set first so that a queued send() or signal still to come returns at once; the
    // handlers are dropped so that none is called.
    m_ended = true;
    m_handlers = {};
    release();
    deleteLater();
}

void NetworkTransfer::send()
{
    // abort() may come before the queued send() runs.
    if (m_ended)
        return;
    const std::optional<QByteArray> message = HttpRequestMessage::encode(m_spec, cookiesToSend());
    if (!message) {
        fail({TransferError::BadAddress, qtText("QHttp", "Unknown protocol specified")});
        return;
    }
    m_message = *message;
    // A reply to HEAD is read without a body, whatever its headers say.
    m_reader.emplace(m_spec.method != "HEAD");
    m_timer.start();
    // A pooled connection is already connected, so the request is written at once. A new one
    // writes on connected or, for TLS, on encrypted, once the handshake is done.
    m_socket = m_session.connections->take(HttpAddress::originOf(m_spec.url));
    if (m_socket) {
        m_socket->setParent(this);
        open();
        writeRequest();
        return;
    }
    if (HttpAddress::isSecure(m_spec.url)) {
#if QT_CONFIG(ssl)
        auto *socket = new QSslSocket(this);
        m_socket = socket;
        open();
        connect(socket, &QSslSocket::encrypted, this, &NetworkTransfer::writeRequest);
        socket->connectToHostEncrypted(m_spec.url.host(), HttpAddress::portOf(m_spec.url));
#else
        fail({TransferError::BadAddress, qtText("QHttp", "Unknown protocol specified")});
#endif
        return;
    }
    m_socket = new QTcpSocket(this);
    open();
    connect(m_socket, &QTcpSocket::connected, this, &NetworkTransfer::writeRequest);
    m_socket->connectToHost(m_spec.url.host(), HttpAddress::portOf(m_spec.url));
}

void NetworkTransfer::open()
{
    connect(m_socket, &QTcpSocket::readyRead, this, &NetworkTransfer::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &NetworkTransfer::onClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NetworkTransfer::onSocketError);
    // Progress in writing a large request also counts as activity for the time-out.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { m_timer.start(); });
}

void NetworkTransfer::writeRequest()
{
    m_timer.start();
    // The message is moved out, so any later call writes nothing more.
    m_socket->write(std::exchange(m_message, QByteArray()));
}

void NetworkTransfer::onReadyRead()
{
    m_timer.start();
    read(m_socket->readAll());
}

void NetworkTransfer::onClosed()
{
    if (m_ended)
        return;
    // Bytes that came with the close are read first. They may complete the reply or end the
    // transfer, hence the second check.
    read(m_socket->readAll());
    if (m_ended)
        return;
    // A reply framed by the close completes here; any other reply still incomplete fails as a
    // connection failure and is not sent again.
    m_reader->endOfInput();
    if (m_reader->state() == HttpReplyReader::State::Complete)
        finish();
    else
        fail({TransferError::ConnectionFailed, m_reader->failure()});
}

void NetworkTransfer::onSocketError(QAbstractSocket::SocketError error)
{
    if (m_ended)
        return;
    // A close by the peer is handled like disconnected, so a reply framed by the close can still
    // complete.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onClosed();
        return;
    }
    // Bytes already received are read first, so a reply they complete finishes instead of failing.
    read(m_socket->readAll());
    if (!m_ended)
        fail({TransferError::ConnectionFailed, m_socket->errorString()});
}

void NetworkTransfer::onTimeout()
{
    if (m_ended)
        return;
    // Recorded so that fail() marks the outcome as timed out.
    m_timedOut = true;
    fail({TransferError::ConnectionFailed, qtText("QNativeSocketEngine", "Network operation timed out")});
}

void NetworkTransfer::read(const QByteArray &bytes)
{
    if (m_ended || bytes.isEmpty())
        return;
    // onHead runs only on the call where the head first becomes readable. It returns false when it
    // followed a redirection or ended the transfer; after a redirection, m_reader is already the
    // new request's reader.
    const bool hadHead = m_reader->hasHead();
    m_reader->feed(bytes);
    if (!hadHead && m_reader->hasHead() && !onHead())
        return;
    // Body bytes are taken before the state is checked, so a reply that completes within these
    // bytes hands over its last piece before finish().
    takeBody();
    if (m_ended)
        return;
    if (m_reader->state() == HttpReplyReader::State::Failed)
        fail({TransferError::MalformedReply, m_reader->failure()});
    else if (m_reader->state() == HttpReplyReader::State::Complete)
        finish();
}

bool NetworkTransfer::onHead()
{
    storeCookies();
    if (const auto redirect = redirection()) {
        if (const QUrl *target = std::get_if<QUrl>(&*redirect))
            follow(*target);
        else
            fail(std::get<Failure>(*redirect));
        return false;
    }
    const int status = m_reader->statusCode();
    // The head is still reported through replyFields in the failure, but no body is read.
    if (status == 401 || status == 407) {
        fail({TransferError::AuthenticationRequired,
              status == 401 ? qtText("QHttp", "Host requires authentication")
                            : qtText("QHttp", "Proxy requires authentication")});
        return false;
    }
    const QByteArray encoding = headerOf(m_reader->headers(), "Content-Encoding").trimmed();
    // Only "gzip", in any case, is treated as compressed; any other encoding passes through as it
    // came.
    m_compressed = encoding.compare("gzip", Qt::CaseInsensitive) == 0;
    if (m_handlers.response)
        m_handlers.response(replyFields());
    // The response handler may end the transfer, for example through abort(), so the result
    // reports whether it is still running.
    return !m_ended;
}

// The checks run in this order: a redirect status with a Location, the count, a usable target, no
// step from secure to insecure, then the body on 307 or 308. With maximumRedirects 10, ten
// redirections are followed, and the eleventh redirecting reply fails before its target is
// resolved.
std::optional<std::variant<QUrl, NetworkTransfer::Failure>> NetworkTransfer::redirection() const
{
    const int status = m_reader->statusCode();
    const QByteArray location = headerOf(m_reader->headers(), "Location").trimmed();
    // A redirect status with nothing to follow is the reply.
    if (!isRedirectStatus(status) || location.isEmpty())
        return std::nullopt;
    if (m_redirects >= m_spec.maximumRedirects)
        return Failure{TransferError::TooManyRedirects, qtText("QHttp", "Too many redirects")};
    // A relative Location resolves against the URL now requested, which after earlier redirections
    // is the last target.
    const QUrl target = m_spec.url.resolved(QUrl::fromEncoded(location));
    if (!HttpAddress::isUsable(target))
        return Failure{TransferError::BadAddress, qtText("QHttp", "Unknown protocol specified")};
    if (!HttpAddress::isSecure(target) && HttpAddress::isSecure(m_spec.url))
        return Failure{TransferError::InsecureRedirect, qtText("QHttp", "Insecure redirect")};
    if ((status == 307 || status == 308) && !m_spec.body.isEmpty()) {
        // The body is sent once at most.
        return Failure{TransferError::BodyWouldBeResent,
                       QStringLiteral("The redirection asks for the request's body a second time")};
    }
    return target;
}

void NetworkTransfer::follow(const QUrl &target)
{
    const int status = m_reader->statusCode();
    if (status != 307 && status != 308) {
        // The other redirections ask again with a GET, without the body or its description.
        if (m_spec.method != "HEAD")
            m_spec.method = "GET";
        m_spec.body = QByteArray();
        m_spec.headers.removeIf([](const QPair<QByteArray, QByteArray> &header) {
            return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
        });
    }
    ++m_redirects;
    // The redirection's own body is not read: its connection is not kept.
    release(m_reader->leavesConnectionReusable());
    // The URL changes only after release(), since a kept connection is pooled under the origin of
    // the URL it served.
    m_spec.url = target;
    // The gzip state and the byte count belong to the reply just dropped.
    m_gzip.reset();
    m_compressed = false;
    m_received = 0;
    send();
}

QByteArray NetworkTransfer::cookiesToSend() const
{
    QByteArray header;
    // The jar is asked for the current URL, so after a redirection the target's cookies are sent,
    // as name=value pairs joined by "; ".
    for (const QNetworkCookie &cookie : m_session.cookies->cookiesForUrl(m_spec.url)) {
        if (!header.isEmpty())
            header += "; ";
        header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    return header;
}

void NetworkTransfer::storeCookies()
{
    // Each Set-Cookie header is parsed on its own, for the URL that sent it. This runs before a
    // redirection is followed, so cookies set by a redirection reach the next request.
    for (const auto &[name, value] : m_reader->headers()) {
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            m_session.cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(value), m_spec.url);
    }
}

void NetworkTransfer::takeBody()
{
    const QByteArray chunk = m_reader->takeBody();
    if (chunk.isEmpty())
        return;
    // An uncompressed body streams to a data handler as it comes. A compressed one, or any body
    // without a handler, is collected and handed over in finish().
    if (m_handlers.data && !m_compressed)
        hand(chunk);
    else
        collect(chunk);
}

void NetworkTransfer::hand(const QByteArray &chunk)
{
    m_received += chunk.size();
    // m_received counts across all pieces. With a bound of 1000, pieces of 600 and then 500 fail
    // on the second, after the first was already handed over.
    if (m_received > m_spec.maximumBodyBytes)
        fail({TransferError::Refused, QStringLiteral("The reply is larger than the client accepts")});
    else
        m_handlers.data(chunk);
}

void NetworkTransfer::collect(const QByteArray &chunk)
{
    if (m_compressed) {
        if (!m_gzip)
            m_gzip = std::make_unique<GzipDecoder>(m_spec.maximumBodyBytes);
        // Inflated as it arrives: a bomb is stopped at the bound, never held whole.
        if (!m_gzip->feed(chunk))
            fail({TransferError::Refused,
                  QStringLiteral("The reply could not be inflated within the size the client accepts")});
        return;
    }
    // Written as a subtraction so that no sum can overflow; m_body never grows past the bound, so
    // the right side stays non-negative.
    if (chunk.size() > m_spec.maximumBodyBytes - m_body.size())
        fail({TransferError::Refused, QStringLiteral("The reply is larger than the client accepts")});
    else
        m_body.append(chunk);
}

void NetworkTransfer::finish()
{
    if (m_gzip) {
        // A body labelled gzip that does not inflate, or ends early, is no reply at all; an empty
        // one is empty.
        std::optional<QByteArray> inflated = m_gzip->finish();
        if (!inflated) {
            fail({TransferError::Refused, QStringLiteral("The reply could not be inflated")});
            return;
        }
        m_body = std::move(*inflated);
    }
    TransferOutcome outcome = replyFields();
    // With a data handler, the whole body goes to it in one piece and outcome.body stays empty;
    // without one, outcome.body holds the body.
    if (m_handlers.data && !m_body.isEmpty())
        m_handlers.data(std::exchange(m_body, QByteArray())); // inflated only now that it is whole
    outcome.body = std::exchange(m_body, QByteArray());
    end(std::move(outcome), m_reader->leavesConnectionReusable());
}

void NetworkTransfer::fail(const Failure &failure)
{
    // A failure after the head still reports its status and headers.
    TransferOutcome outcome = replyFields();
    outcome.error = failure.error;
    outcome.errorString = failure.text;
    outcome.timedOut = m_timedOut;
    m_body = QByteArray();
    m_gzip.reset();
    end(std::move(outcome), false);
}

void NetworkTransfer::end(TransferOutcome outcome, bool keepConnection)
{
    // The handler is moved to a local and all handlers are cleared before it runs, so it is called
    // once only, even if something it starts reaches this transfer again. deleteLater only queues
    // the deletion, so the call after it is still made on a live object.
    m_ended = true;
    release(keepConnection);
    const auto finished = std::move(m_handlers.finished);
    m_handlers = {};
    deleteLater();
    if (finished)
        finished(outcome);
}

TransferOutcome NetworkTransfer::replyFields() const
{
    TransferOutcome outcome;
    // Before a head arrives, the outcome keeps TransferOutcome's defaults.
    if (m_reader && m_reader->hasHead()) {
        outcome.replyReceived = true;
        outcome.statusCode = m_reader->statusCode();
        outcome.headers = m_reader->headers();
    }
    return outcome;
}

void NetworkTransfer::release(bool keepConnection)
{
    // Nothing of an ended transfer may run again, though its deletion is still to come: neither
    // the connection's signals nor the inactivity timer, which a busy thread may let fire first.
    m_timer.stop();
    if (m_ended)
        m_timer.disconnect(this);
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    // A connection returns to the pool only when asked for and still connected. Any other is
    // aborted, so that no later request reads what is left of this reply.
    if (keepConnection && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_session.connections->put(HttpAddress::originOf(m_spec.url), m_socket);
    } else {
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = nullptr;
}
