#pragma once

#include "platform/network/Transfer.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <functional>

class HttpConnectionPool;
class NetworkTransfer;
class QNetworkCookieJar;

// The one thread on which every transfer of the HTTP client and the URL connection runs. It owns
// what they share: the kept-alive connections and the cookie store. Started on first use, stopped
// by stop() or, at the latest, when the application object goes away.
class NetworkThread
{
public:
    static NetworkThread &instance();
    // Ends every transfer without calling its handlers and stops the thread. Called on the main
    // thread; a later instance() starts a new thread.
    static void stop();

    // A number for a new transfer, unique for the run.
    quint64 newTransferId();
    // Starts the transfer on the network thread; its handlers run there.
    void startTransfer(quint64 id, const TransferSpec &spec, TransferHandlers handlers);
    // The same, called on the network thread itself.
    void beginTransfer(quint64 id, const TransferSpec &spec, TransferHandlers handlers);
    // Ends the transfer without calling its handlers; nothing when it already ended.
    void abortTransfer(quint64 id);
    // Closes the kept-alive connections to every host; returns once they are closed.
    void closeIdleConnections();
    // Runs fn on the network thread.
    void post(std::function<void()> fn);

private:
    NetworkThread();
    ~NetworkThread();

    QThread m_thread;
    QObject *m_context = nullptr;          // lives on the network thread
    // Made and used on the network thread.
    HttpConnectionPool *m_connections = nullptr;
    QNetworkCookieJar *m_cookies = nullptr;
    QHash<quint64, NetworkTransfer *> m_transfers; // network thread only
    QSet<quint64> m_aborted;                       // network thread only
    QAtomicInteger<quint64> m_nextId = 1;
};
