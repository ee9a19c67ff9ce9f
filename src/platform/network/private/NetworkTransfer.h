#pragma once

#include "platform/network/Transfer.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <variant>

class GzipDecoder;
class QNetworkAccessManager;

// One transfer on the network thread: a reply of the thread's access manager with an inactivity
// time-out. When a data handler is given the body is handed over as it arrives (a compressed one
// once it is whole), else it is collected into the outcome. Redirections are followed. Deletes
// itself after the finished handler ran; abort() ends it without calling any handler.
class NetworkTransfer : public QObject
{
    Q_OBJECT
public:
    using Handlers = TransferHandlers;

    NetworkTransfer(QNetworkAccessManager *manager, const TransferSpec &spec, Handlers handlers,
                    QObject *parent);
    ~NetworkTransfer() override;

    void abort();

private:
    void send();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onTimeout();
    // Stops the timer and lets go of the reply, whose signals reach this transfer no more.
    void release();
    void dropReply();
    // Whether the reply is a redirection to follow: a redirect status with a Location.
    bool isRedirection() const;
    // Where the redirection leads, or why it is not followed.
    std::variant<QUrl, QNetworkReply::NetworkError> redirectTarget() const;
    void follow(const QUrl &target);
    void fillReplyFields(TransferOutcome &outcome) const;
    // Hands a piece of the body to the data handler.
    void hand(const QByteArray &chunk);
    void collect(const QByteArray &chunk);
    // Ends the transfer as failed with the reason; the body received so far is dropped.
    void refuse(const QString &reason);

    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    TransferSpec m_spec; // of the request now sent, redirections included
    int m_redirects = 0;
    Handlers m_handlers;
    QTimer m_timer;
    QByteArray m_body;
    qsizetype m_received = 0;
    std::unique_ptr<GzipDecoder> m_gzip;
    bool m_encodingKnown = false;
    std::optional<QString> m_refusal;
    bool m_timedOut = false;
    bool m_responseSent = false;
};
