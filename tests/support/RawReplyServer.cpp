/*
 * start binds a listener to a loopback port the system picks and runs serve on one thread, which
 * takes connections one at a time and passes each to answer. answer reads up to the blank line
 * ending the request head, sends the fixed reply, half-closes, then drains until the client
 * closes. The destructor sets m_stopping and shuts down both sockets so that a blocked accept or
 * read returns before the join.
 */
#include "support/RawReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

RawReplyServer::RawReplyServer(QByteArray reply)
    : m_reply(std::move(reply))
{
}

RawReplyServer::~RawReplyServer()
{
    m_stopping = true;
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR); // ends a waiting accept
    // The atomic is read once into a local, so the shutdown acts on a single value even if serve
    // resets it meanwhile.
    if (const int connection = m_connection; connection >= 0)
        ::shutdown(connection, SHUT_RDWR); // ends a waiting read
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool RawReplyServer::start()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves port 0, so the system chooses one; getsockname then reads the
    // chosen port back into address.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

QString RawReplyServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void RawReplyServer::serve()
{
    while (!m_stopping) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        m_connection = connection;
        if (!m_stopping)
            answer(connection);
        m_connection = -1;
        ::close(connection);
    }
}

void RawReplyServer::answer(int connection)
{
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t count = ::read(connection, buffer, sizeof buffer);
        if (count <= 0)
            return;
        request.append(buffer, count);
    }
    // The request is counted once its head is complete, before any byte of the reply goes out.
    ++m_requests;
    for (qsizetype sent = 0; sent < m_reply.size();) {
        const ssize_t count = ::send(connection, m_reply.constData() + sent, size_t(m_reply.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += count;
    }
    // Closed only once the client has: closing with its bytes unread would reset the connection
    // and could take the reply with it.
    ::shutdown(connection, SHUT_WR);
    while (::read(connection, buffer, sizeof buffer) > 0) {
    }
    if (!m_stopping)
        ++m_closedByClient;
}
