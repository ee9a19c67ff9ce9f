#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;

// The kept-alive connections of the network thread, each kept only while it stays idle: one that
// closes, or says anything while no request is on it, is dropped.
class HttpConnectionPool : public QObject
{
    Q_OBJECT
public:
    explicit HttpConnectionPool(QObject *parent = nullptr);

    // A kept connection to the origin, handed over to the caller (it has no parent); null when none.
    QTcpSocket *take(const QString &origin);
    // Keeps the connection for the next request to its origin.
    void put(const QString &origin, QTcpSocket *socket);
    void closeAll();

private:
    struct Idle
    {
        QString origin;
        QTcpSocket *socket;
    };

    void drop(QTcpSocket *socket);
    void close(QTcpSocket *socket);

    QList<Idle> m_idle; // the most recently used last
};
