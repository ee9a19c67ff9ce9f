#include "platform/network/private/NetworkTransfer.h"

#include "platform/network/GzipDecoder.h"
#include "platform/network/private/OneShotBody.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

QByteArray TransferOutcome::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

namespace {

// Whether the error only restates the reply's HTTP status: the reply itself arrived. A body that
// fails to inflate is no reply, whatever the status; Qt reports it as an unknown content error,
// which is also what it derives from a 4xx status it has no error of its own for, and only then
// says that the server replied.
bool isHttpStatusError(const TransferOutcome &outcome, bool encoded)
{
    if (outcome.statusCode < 400)
        return false;
    switch (outcome.error) {
    case QNetworkReply::UnknownContentError:
        return !encoded || outcome.errorString.contains(QLatin1String("server replied"));
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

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

// Qt's own words for the failures of a redirection it would have followed itself.
QString redirectFailureText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TooManyRedirectsError:
        return QCoreApplication::translate("QHttp", "Too many redirects");
    case QNetworkReply::InsecureRedirectError:
        return QCoreApplication::translate("QHttp", "Insecure redirect");
    default:
        return QCoreApplication::translate("QHttp", "Unknown protocol specified");
    }
}

} // namespace

NetworkTransfer::NetworkTransfer(QNetworkAccessManager *manager, const TransferSpec &spec,
                                 Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_spec(spec)
    , m_handlers(std::move(handlers))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(spec.inactivityTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &NetworkTransfer::onTimeout);
    send();
}

void NetworkTransfer::send()
{
    QNetworkRequest request(m_spec.url);
    // Redirections are followed here, not by Qt: Qt takes a redirect status without a Location
    // for a bad address and drops its body, which is the reply when there is nothing to follow.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto &[name, value] : m_spec.headers)
        request.setRawHeader(name, value);
    if (m_spec.inflateGzip)
        request.setRawHeader("Accept-Encoding", "gzip");

    // Streamed, not buffered by Qt: a buffered copy would let Qt rewind it.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, m_spec.body.size());
    auto *body = new OneShotBody(m_spec.body, nullptr);
    m_reply = m_manager->sendCustomRequest(request, m_spec.method, body);
    // Qt reads the body until the reply is gone, which an aborted transfer leaves to later.
    body->setParent(m_reply);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &NetworkTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_timer.start(); });
    connect(m_reply, &QNetworkReply::finished, this, &NetworkTransfer::onFinished);
    m_timer.start();
}

NetworkTransfer::~NetworkTransfer()
{
    release();
}

void NetworkTransfer::abort()
{
    m_handlers = {};
    release();
    deleteLater();
}

void NetworkTransfer::release()
{
    // Nothing of an ended transfer may run again, though its deletion is still to come: neither
    // the reply's signals nor the inactivity timer, which a busy thread may let fire first.
    m_timer.stop();
    m_timer.disconnect(this);
    dropReply();
}

void NetworkTransfer::dropReply()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

bool NetworkTransfer::isRedirection() const
{
    return isRedirectStatus(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
        && !m_reply->rawHeader("Location").trimmed().isEmpty();
}

std::variant<QUrl, QNetworkReply::NetworkError> NetworkTransfer::redirectTarget() const
{
    if (m_redirects >= m_spec.maximumRedirects)
        return QNetworkReply::TooManyRedirectsError;
    const QUrl target = m_spec.url.resolved(QUrl::fromEncoded(m_reply->rawHeader("Location").trimmed()));
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QNetworkReply::ProtocolUnknownError;
    if (scheme == QLatin1String("http") && m_spec.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return QNetworkReply::InsecureRedirectError;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if ((status == 307 || status == 308) && !m_spec.body.isEmpty())
        return QNetworkReply::ContentReSendError; // the body cannot be sent twice
    return target;
}

void NetworkTransfer::follow(const QUrl &target)
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 307 && status != 308) {
        // The other redirections ask again with a GET, without the body or its description.
        if (m_spec.method != "HEAD")
            m_spec.method = "GET";
        m_spec.body = QByteArray();
        m_spec.headers.removeIf([](const QPair<QByteArray, QByteArray> &header) {
            return header.first.compare("Content-Type", Qt::CaseInsensitive) == 0
                || header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
        });
    }
    ++m_redirects;
    m_spec.url = target;
    dropReply();
    send();
}

void NetworkTransfer::fillReplyFields(TransferOutcome &outcome) const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    outcome.replyReceived = status.isValid();
    outcome.statusCode = status.toInt();
    for (const auto &pair : m_reply->rawHeaderPairs())
        outcome.headers.append(pair);
}

void NetworkTransfer::onMetaData()
{
    m_timer.start();
    if (m_responseSent || !m_handlers.response)
        return;
    // Redirections are followed: only the final reply counts as the response.
    if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || isRedirection())
        return;
    m_responseSent = true;
    TransferOutcome outcome;
    fillReplyFields(outcome);
    m_handlers.response(outcome);
}

void NetworkTransfer::onReadyRead()
{
    m_timer.start();
    if (m_refusal)
        return; // the reply was aborted
    const QByteArray chunk = m_reply->readAll();
    if (isRedirection())
        return; // the body of a redirection that is followed is not the reply
    if (m_handlers.data && !m_responseSent)
        onMetaData();
    if (chunk.isEmpty())
        return;
    if (!m_encodingKnown) {
        m_encodingKnown = true;
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
        if (m_spec.inflateGzip && encoding.compare("gzip", Qt::CaseInsensitive) == 0)
            m_gzip = std::make_unique<GzipDecoder>(m_spec.maximumBodyBytes);
    }
    if (m_handlers.data && !m_gzip)
        hand(chunk);
    else
        collect(chunk);
}

void NetworkTransfer::hand(const QByteArray &chunk)
{
    m_received += chunk.size();
    if (m_received > m_spec.maximumBodyBytes)
        refuse(QStringLiteral("The reply is larger than the client accepts"));
    else
        m_handlers.data(chunk);
}

void NetworkTransfer::collect(const QByteArray &chunk)
{
    if (m_gzip) {
        // Inflated as it arrives: a bomb is stopped at the bound, never held whole.
        if (!m_gzip->feed(chunk))
            refuse(QStringLiteral("The reply could not be inflated within the size the client accepts"));
        return;
    }
    if (chunk.size() > m_spec.maximumBodyBytes - m_body.size())
        refuse(QStringLiteral("The reply is larger than the client accepts"));
    else
        m_body.append(chunk);
}

void NetworkTransfer::refuse(const QString &reason)
{
    m_refusal = reason;
    m_body = QByteArray();
    m_gzip.reset();
    m_reply->abort(); // finishes the transfer
}

void NetworkTransfer::onTimeout()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();
}

void NetworkTransfer::onFinished()
{
    onReadyRead();
    TransferOutcome outcome;
    outcome.timedOut = m_timedOut;
    outcome.error = m_reply->error();
    outcome.errorString = m_reply->errorString();
    fillReplyFields(outcome);
    // Qt fails a 307 or 308 whatever the policy, as it cannot rewind the body to send it again;
    // its status and Location came, and with no body to send the redirection is followed here.
    const bool unrewound = outcome.error == QNetworkReply::ContentReSendError && outcome.replyReceived;
    if (!m_refusal && !m_timedOut && (outcome.error == QNetworkReply::NoError || unrewound) && isRedirection()) {
        const auto target = redirectTarget();
        if (const QUrl *url = std::get_if<QUrl>(&target)) {
            follow(*url);
            return;
        }
        outcome.error = std::get<QNetworkReply::NetworkError>(target);
        outcome.errorString = redirectFailureText(outcome.error);
    }
    if (outcome.error == QNetworkReply::ContentReSendError) {
        // Qt wanted to send the body again: the connection closed without a reply, or a 307 or
        // 308 of a request with a body asked for it a second time.
        outcome.error = QNetworkReply::RemoteHostClosedError;
        outcome.errorString = QCoreApplication::translate("QHttp", "Connection closed");
    }
    if (outcome.replyReceived && isHttpStatusError(outcome, !outcome.header("Content-Encoding").isEmpty()))
        outcome.error = QNetworkReply::NoError;
    if (m_gzip && !m_refusal && outcome.error == QNetworkReply::NoError) {
        // A body labelled gzip that does not inflate, or ends early, is no reply at all.
        if (std::optional<QByteArray> inflated = m_gzip->finish())
            m_body = std::move(*inflated);
        else
            m_refusal = QStringLiteral("The reply could not be inflated");
    }
    if (m_refusal) {
        outcome.error = QNetworkReply::ProtocolFailure;
        outcome.errorString = *m_refusal;
        m_body = QByteArray();
    }
    if (m_handlers.data && !m_body.isEmpty())
        m_handlers.data(std::exchange(m_body, QByteArray())); // inflated only now that it is whole
    outcome.body = std::move(m_body);

    release();
    const auto finished = std::move(m_handlers.finished);
    m_handlers = {};
    deleteLater();
    if (finished)
        finished(outcome);
}
