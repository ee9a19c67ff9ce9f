#pragma once

#include "platform/network/Transfer.h"
#include "platform/network/private/HttpReplyReader.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <variant>

class GzipDecoder;
class HttpConnectionPool;
class QNetworkCookieJar;
class QTcpSocket;

// What the transfers of the network thread share.
struct TransferSession
{
    HttpConnectionPool *connections;
    QNetworkCookieJar *cookies;
};

// One transfer on the network thread: an HTTP/1.1 exchange on a kept-alive connection or a new
// one, with an inactivity time-out. When a data handler is given the body is handed over as it
// arrives (a compressed one once it is whole), else it is collected into the outcome.
// Redirections are followed. A request is sent once at most: a connection that closes before the
// whole reply ends the transfer as failed. Deletes itself after the finished handler ran; abort()
// ends it without calling any handler.
class NetworkTransfer : public QObject
{
    Q_OBJECT
public:
    using Handlers = TransferHandlers;

    // Starts once the event loop runs again, so that no handler runs before the caller has it.
    NetworkTransfer(TransferSession session, const TransferSpec &spec, Handlers handlers, QObject *parent);
    ~NetworkTransfer() override;

    void abort();

private:
    struct Failure
    {
        TransferError error;
        QString text;
    };

    void send();
    void open();
    void writeRequest();
    void onReadyRead();
    void onClosed();
    void onSocketError(QAbstractSocket::SocketError error);
    void onTimeout();
    // Reads the next bytes of the reply and acts on what they complete.
    void read(const QByteArray &bytes);
    // The final reply's head arrived; false when the transfer went on elsewhere or ended.
    bool onHead();
    // Where the redirection leads, or why it is not followed; none when the reply is no redirection.
    std::optional<std::variant<QUrl, Failure>> redirection() const;
    void follow(const QUrl &target);
    QByteArray cookiesToSend() const;
    void storeCookies();
    void takeBody();
    // Hands a piece of the body to the data handler.
    void hand(const QByteArray &chunk);
    void collect(const QByteArray &chunk);
    void finish();
    // Ends the transfer as failed; the body received so far is dropped.
    void fail(const Failure &failure);
    void end(TransferOutcome outcome, bool keepConnection);
    TransferOutcome replyFields() const;
    // Stops the timer and lets go of the connection, whose signals reach this transfer no more.
    void release(bool keepConnection = false);

    TransferSession m_session;
    TransferSpec m_spec; // of the request now sent, redirections included
    int m_redirects = 0;
    Handlers m_handlers;
    QTimer m_timer;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_message;
    std::optional<HttpReplyReader> m_reader;
    QByteArray m_body;
    qsizetype m_received = 0;
    bool m_compressed = false; // labelled gzip
    std::unique_ptr<GzipDecoder> m_gzip; // from the first byte of a compressed body
    bool m_timedOut = false;
    bool m_ended = false;
};
