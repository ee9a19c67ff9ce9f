#pragma once

#include "platform/network/Transfer.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

class GzipDecoder;
class QNetworkAccessManager;

// One transfer on the network thread: a reply of the thread's access manager with an inactivity
// time-out. When a data handler is given the body is handed over as it arrives, else it is
// collected into the outcome. Deletes itself after the finished handler ran; abort() ends it
// without calling any handler.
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
