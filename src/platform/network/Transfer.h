#pragma once

#include "platform/network/ReplyLimits.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

// What a transfer on the network thread sends, how it ended, and who hears of it.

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

// Called on the network thread. With a data handler the body is handed over as it arrives, else it
// is collected into the outcome.
struct TransferHandlers
{
    std::function<void(const TransferOutcome &headersOnly)> response;
    std::function<void(const QByteArray &chunk)> data;
    std::function<void(const TransferOutcome &outcome)> finished;
};
