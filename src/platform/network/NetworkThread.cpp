/*
 * Runs the one network thread as a process-wide instance made under a mutex, with a context object
 * on that thread through which all work is posted. beginTransfer creates each transfer on the
 * network thread and keeps it in m_transfers by id until it finishes or is aborted. Aborts go
 * through the same thread, and an abort for an id not yet begun is remembered in m_aborted so the
 * later begin is skipped. The connection pool and cookie jar are made lazily on that thread and
 * deleted there by the destructor.
 */
#include "platform/network/NetworkThread.h"

#include "platform/network/private/NetworkTransfer.h"

#include "platform/network/private/HttpConnectionPool.h"

#include <QCoreApplication>
#include <QNetworkCookieJar>
#include <QPointer>

namespace {

NetworkThread *s_instance = nullptr;
QBasicMutex s_instanceMutex;

} // namespace

NetworkThread &NetworkThread::instance()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance) {
        s_instance = new NetworkThread;
        // qAddPostRoutine runs stop() when the application object is destroyed, and it is
        // registered again for each new instance.
        qAddPostRoutine(&NetworkThread::stop);
    }
    return *s_instance;
}

void NetworkThread::stop()
{
    // Taken out under the lock, deleted outside it: the thread may still be running work that
    // asks for the instance, and waiting for it while holding the lock would never end.
    NetworkThread *instance = nullptr;
    {
        QMutexLocker lock(&s_instanceMutex);
        instance = std::exchange(s_instance, nullptr);
    }
    delete instance;
}

NetworkThread::NetworkThread()
{
    m_thread.setObjectName(QStringLiteral("network"));
    m_context = new QObject;
    // The context is moved before the thread starts, so every call queued on it runs on the
    // network thread.
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

NetworkThread::~NetworkThread()
{
    QObject *context = m_context;
    // The call blocks while the thread's objects are deleted on the thread itself, and only then
    // is the thread told to quit and waited for. m_transfers is emptied before the deletions
    // begin.
    QMetaObject::invokeMethod(
        context,
        [this, context] {
            // Each closes its connection without calling handlers.
            const QHash<quint64, NetworkTransfer *> transfers = std::exchange(m_transfers, {});
            qDeleteAll(transfers);
            delete std::exchange(m_connections, nullptr);
            delete std::exchange(m_cookies, nullptr);
            delete context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

quint64 NetworkThread::newTransferId()
{
    // Relaxed ordering is enough, because only the uniqueness of the numbers matters.
    return m_nextId.fetchAndAddRelaxed(1);
}

void NetworkThread::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(m_context, std::move(fn), Qt::QueuedConnection);
}

void NetworkThread::startTransfer(quint64 id, const TransferSpec &spec, NetworkTransfer::Handlers handlers)
{
    post([this, id, spec, handlers]() mutable { beginTransfer(id, spec, std::move(handlers)); });
}

void NetworkThread::beginTransfer(quint64 id, const TransferSpec &spec, NetworkTransfer::Handlers handlers)
{
    Q_ASSERT(QThread::currentThread() == &m_thread);
    // The pool and cookie jar are made here, on the network thread, so they belong to it. They are
    // made together, on the first begin.
    if (!m_connections) {
        m_connections = new HttpConnectionPool;
        m_cookies = new QNetworkCookieJar;
    }
    // An abort that reached the thread first uses up its id, and the transfer never starts.
    if (m_aborted.remove(id))
        return;
    auto finished = std::move(handlers.finished);
    // The handler is wrapped so that a transfer leaves m_transfers when it finishes, before its
    // own handler runs.
    handlers.finished = [this, id, finished](const TransferOutcome &outcome) {
        m_transfers.remove(id);
        if (finished)
            finished(outcome);
    };
    auto *transfer = new NetworkTransfer({m_connections, m_cookies}, spec, std::move(handlers), nullptr);
    m_transfers.insert(id, transfer);
}

void NetworkThread::abortTransfer(quint64 id)
{
    post([this, id] {
        // The transfer is taken out of the map before it is aborted, so it is no longer listed as
        // running.
        if (NetworkTransfer *transfer = m_transfers.take(id))
            transfer->abort();
        else
            m_aborted.insert(id); // aborted before it began
    });
}

void NetworkThread::closeIdleConnections()
{
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Nothing is open before any transfer has begun.
            if (m_connections)
                m_connections->closeAll();
        },
        Qt::BlockingQueuedConnection);
}
