/*
 * Keeps idle sockets per origin on the network thread for later requests. put takes ownership by
 * parenting the socket to the pool and watches it, so any read, disconnect or error while idle
 * drops and closes it. take searches newest first and detaches the watch. It hands back only a
 * socket still connected with nothing unread.
 */
#include "platform/network/private/HttpConnectionPool.h"

#include <QTcpSocket>
#include <algorithm>

namespace {

// As many as one origin may hold open while idle, as a browser keeps.
constexpr int MaximumIdlePerOrigin = 6;

} // namespace

HttpConnectionPool::HttpConnectionPool(QObject *parent)
    : QObject(parent)
{
}

QTcpSocket *HttpConnectionPool::take(const QString &origin)
{
    // Walks from the end so the most recently kept socket of the origin is tried first; stale ones
    // met on the way are closed.
    for (qsizetype i = m_idle.size() - 1; i >= 0; --i) {
        if (m_idle[i].origin != origin)
            continue;
        QTcpSocket *socket = m_idle.takeAt(i).socket;
        socket->disconnect(this);
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0) {
            socket->setParent(nullptr);
            return socket;
        }
        close(socket);
    }
    return nullptr;
}

void HttpConnectionPool::put(const QString &origin, QTcpSocket *socket)
{
    const auto sameOrigin = [&origin](const Idle &idle) { return idle.origin == origin; };
    // At the cap the oldest socket of that origin is closed to make room, so no more than six stay
    // idle per origin.
    if (std::count_if(m_idle.begin(), m_idle.end(), sameOrigin) >= MaximumIdlePerOrigin)
        drop(std::find_if(m_idle.begin(), m_idle.end(), sameOrigin)->socket);
    socket->setParent(this);
    m_idle.append({origin, socket});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { drop(socket); });
}

void HttpConnectionPool::closeAll()
{
    for (const Idle &idle : std::exchange(m_idle, {}))
        close(idle.socket);
}

void HttpConnectionPool::drop(QTcpSocket *socket)
{
    m_idle.removeIf([socket](const Idle &idle) { return idle.socket == socket; });
    close(socket);
}

void HttpConnectionPool::close(QTcpSocket *socket)
{
    socket->disconnect(this);
    socket->abort();
    // Deletion is deferred because drop can run inside one of this socket's own signals.
    socket->deleteLater();
}
