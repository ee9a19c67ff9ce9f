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

} // namespace

NetworkTransfer::NetworkTransfer(QNetworkAccessManager *manager, const TransferSpec &spec,
                                 Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_spec(spec)
    , m_handlers(std::move(handlers))
{
    QNetworkRequest request(spec.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(spec.maximumRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto &[name, value] : spec.headers)
        request.setRawHeader(name, value);
    if (spec.inflateGzip)
        request.setRawHeader("Accept-Encoding", "gzip");

    // Streamed, not buffered by Qt: a buffered copy would let Qt rewind it.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, spec.body.size());
    auto *body = new OneShotBody(spec.body, nullptr);
    m_reply = manager->sendCustomRequest(request, spec.method, body);
    // Qt reads the body until the reply is gone, which an aborted transfer leaves to later.
    body->setParent(m_reply);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &NetworkTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_timer.start(); });
    connect(m_reply, &QNetworkReply::finished, this, &NetworkTransfer::onFinished);

    m_timer.setSingleShot(true);
    m_timer.setInterval(spec.inactivityTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &NetworkTransfer::onTimeout);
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
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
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
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Redirections are followed: only the final reply counts as the response.
    if (!status.isValid() || (status.toInt() >= 300 && status.toInt() < 400
                              && m_reply->hasRawHeader("Location")))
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
    if (m_handlers.data) {
        if (!m_responseSent)
            onMetaData();
        if (chunk.isEmpty())
            return;
        m_received += chunk.size();
        if (m_received > m_spec.maximumBodyBytes)
            refuse(QStringLiteral("The reply is larger than the client accepts"));
        else
            m_handlers.data(chunk);
    } else if (!chunk.isEmpty()) {
        collect(chunk);
    }
}

void NetworkTransfer::collect(const QByteArray &chunk)
{
    if (!m_encodingKnown) {
        m_encodingKnown = true;
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
        if (m_spec.inflateGzip && encoding.compare("gzip", Qt::CaseInsensitive) == 0)
            m_gzip = std::make_unique<GzipDecoder>(m_spec.maximumBodyBytes);
    }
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
    if (outcome.error == QNetworkReply::ContentReSendError) {
        // Qt wanted to send the request again: its connection closed without a reply.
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
    outcome.body = std::move(m_body);

    release();
    const auto finished = std::move(m_handlers.finished);
    m_handlers = {};
    deleteLater();
    if (finished)
        finished(outcome);
}
