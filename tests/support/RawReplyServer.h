#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// A loopback server that answers every request with the same bytes as they stand, then closes
// its side: for replies that break the protocol, which no service library would send. Requests
// are read to the end of their head and counted.
class RawReplyServer
{
public:
    explicit RawReplyServer(QByteArray reply);
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer &) = delete;
    RawReplyServer &operator=(const RawReplyServer &) = delete;

    // False when no port can be had.
    bool start();
    // "http://127.0.0.1:<port>" and the path.
    QString url(const QString &path) const;
    int requests() const { return m_requests; }
    // Connections the client closed after their reply.
    int closedByClient() const { return m_closedByClient; }

private:
    void serve();
    void answer(int connection);

    QByteArray m_reply;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<int> m_connection = -1; // the one being answered
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_requests = 0;
    std::atomic<int> m_closedByClient = 0;
};
