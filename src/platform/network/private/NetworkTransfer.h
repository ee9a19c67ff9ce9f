#pragma once

#include "platform/network/ReplyLimits.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class GzipDecoder;
class QNetworkAccessManager;

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// What to send.
struct TransferSpec
{
    QUrl url;
    QByteArray method = "GET";
    RawHeaders headers;
    QByteArray body;
    // Without any traffic for this long, the transfer ends as timed out.
    int inactivityTimeoutMs = 10000;
    // Ask for gzip by hand and inflate the reply here.
    bool inflateGzip = false;
    int maximumRedirects = 5;
    // A reply whose body (inflated, when it is) grows past this ends as failed.
    qsizetype maximumBodyBytes = ReplyLimits::MaximumBodyBytes;
};

// How it ended. A reply with an HTTP error status still counts as a received reply.
struct TransferOutcome
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    bool timedOut = false;
    bool replyReceived = false;
    int statusCode = 0;
    QByteArray body;
    RawHeaders headers;

    QByteArray header(const QByteArray &name) const;
};

// One transfer on the network thread: a reply of the thread's access manager with an inactivity
// time-out. When a data handler is given the body is handed over as it arrives, else it is
// collected into the outcome. Deletes itself after the finished handler ran; abort() ends it
// without calling any handler.
class NetworkTransfer : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void(const TransferOutcome &headersOnly)> response;
        std::function<void(const QByteArray &chunk)> data;
        std::function<void(const TransferOutcome &outcome)> finished;
    };

    NetworkTransfer(QNetworkAccessManager *manager, const TransferSpec &spec, Handlers handlers,
                    QObject *parent);
    ~NetworkTransfer() override;

    void abort();

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onTimeout();
    // Stops the timer and lets go of the reply, whose signals reach this transfer no more.
    void release();
    void fillReplyFields(TransferOutcome &outcome) const;
    void collect(const QByteArray &chunk);
    // Ends the transfer as failed with the reason; the body received so far is dropped.
    void refuse(const QString &reason);

    QNetworkReply *m_reply = nullptr;
    TransferSpec m_spec;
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
