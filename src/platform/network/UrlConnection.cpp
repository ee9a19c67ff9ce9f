/*
 * Runs a UrlRequest as a transfer on the network thread and relays its events to the delegate on
 * the main thread. connectionWithRequest puts the new connection into a main-thread table that
 * owns it, then starts it. The three transfer handlers run on the network thread and queue their
 * work to the main thread. They reach the connection only through a weak pointer and drop events
 * once it has ended. end, reached by finishing, failing or cancel, marks the connection ended,
 * releases the delegate and removes it from the table, which may free it.
 */
#include "platform/network/UrlConnection.h"

#include "platform/network/private/HttpAddress.h"
#include "platform/network/NetworkThread.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Connections in flight, each kept alive here until it ends. Main thread only.
QHash<UrlConnection *, std::shared_ptr<UrlConnection>> &running()
{
    // Keyed by raw pointer so that end can remove the entry knowing only this; the shared_ptr
    // value is what keeps each connection alive.
    static QHash<UrlConnection *, std::shared_ptr<UrlConnection>> connections;
    return connections;
}

void onMainThread(std::function<void()> fn)
{
    // Queued on the application object, so fn runs later on its thread, even when called from the
    // main thread itself.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

// Qt's own words for it, so that they come in the user's language with Qt's translations.
QString timedOutDescription()
{
    return QCoreApplication::translate("QNativeSocketEngine", "Network operation timed out");
}

} // namespace

std::shared_ptr<UrlConnection> UrlConnection::connectionWithRequest(
    const UrlRequest &request, std::shared_ptr<UrlConnectionDelegate> delegate)
{
    // Owned by a shared_ptr before start, since start takes weak_from_this; registered first so
    // that the connection outlives the caller's pointer until it ends.
    std::shared_ptr<UrlConnection> connection(new UrlConnection(request, std::move(delegate)));
    running().insert(connection.get(), connection);
    connection->start();
    return connection;
}

UrlConnection::UrlConnection(const UrlRequest &request, std::shared_ptr<UrlConnectionDelegate> delegate)
    : m_request(request)
    , m_delegate(std::move(delegate))
{
}

UrlConnection::~UrlConnection() = default;

void UrlConnection::start()
{
    TransferSpec spec;
    spec.url = m_request.url;
    spec.method = m_request.httpMethod.toLatin1();
    spec.headers = m_request.headers;
    spec.body = m_request.httpBody;
    // Seconds to milliseconds: the default 60.0 becomes 60000, used as the inactivity time-out.
    spec.inactivityTimeoutMs = static_cast<int>(m_request.timeoutInterval * 1000);
    spec.maximumRedirects = 16;

    // Weak, so a queued event does not keep an ended connection alive; each main-thread task locks
    // it and gives up when it is gone or ended.
    const std::weak_ptr<UrlConnection> self = weak_from_this();
    TransferHandlers handlers;
    handlers.response = [self](const TransferOutcome &response) {
        onMainThread([self, status = response.statusCode] {
            const auto connection = self.lock();
            if (!connection || connection->m_ended)
                return;
            connection->m_statusCode = status;
            connection->m_delegate->didReceiveResponse(connection.get());
        });
    };
    handlers.data = [self](const QByteArray &chunk) {
        onMainThread([self, chunk] {
            const auto connection = self.lock();
            if (connection && !connection->m_ended)
                connection->m_delegate->didReceiveData(connection.get(), chunk);
        });
    };
    handlers.finished = [self](const TransferOutcome &outcome) {
        onMainThread([self, outcome] {
            const auto connection = self.lock();
            if (!connection || connection->m_ended)
                return;
            // Copied first because end resets m_delegate; the copy keeps the delegate alive for
            // the final call.
            const auto delegate = connection->m_delegate;
            // Ended before the delegate hears of it, so a cancel from inside the callback returns
            // at once.
            connection->end();
            if (outcome.timedOut)
                delegate->didFailWithError(connection.get(), timedOutDescription());
            else if (outcome.error != TransferError::None)
                delegate->didFailWithError(connection.get(), outcome.errorString);
            else
                delegate->connectionDidFinishLoading(connection.get());
        });
    };

    // An unusable address fails without a transfer; finished queues the failure, so the delegate
    // hears of it only after connectionWithRequest has returned.
    if (!HttpAddress::isUsable(m_request.url)) {
        TransferOutcome outcome;
        outcome.error = TransferError::BadAddress;
        outcome.errorString = QStringLiteral("unsupported URL");
        handlers.finished(outcome);
        return;
    }
    m_transferId = NetworkThread::instance().newTransferId();
    NetworkThread::instance().startTransfer(m_transferId, spec, std::move(handlers));
}

void UrlConnection::end()
{
    m_ended = true;
    m_delegate.reset();
    // Last: this may release the connection itself; the caller holds a reference meanwhile.
    running().remove(this);
}

void UrlConnection::cancel()
{
    if (m_ended)
        return;
    NetworkThread::instance().abortTransfer(m_transferId);
    // Holds the connection across end, which may drop the table's last reference to it.
    const auto keep = shared_from_this();
    end();
}

void UrlConnection::cancelAll()
{
    // Copied first because each cancel removes its own entry from the table.
    const auto connections = running().values();
    for (const auto &connection : connections)
        connection->cancel();
}
