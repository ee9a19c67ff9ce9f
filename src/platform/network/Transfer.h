#pragma once

#include "platform/network/ReplyLimits.h"

#include <QByteArray>
#include <QList>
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
    int maximumRedirects = 5;
    // A reply whose body (inflated, when it is) grows past this ends as failed.
    qsizetype maximumBodyBytes = ReplyLimits::MaximumBodyBytes;
};

// Why a transfer failed.
enum class TransferError {
    None,
    BadAddress,             // no request can be sent to the address
    ConnectionFailed,       // no connection, or it broke off or closed before the whole reply
    MalformedReply,         // the reply breaks the protocol, so that its body cannot be read
    Refused,                // the body is past the bound, or labelled gzip and does not inflate
    TooManyRedirects,
    InsecureRedirect,       // from https to plain http
    BodyWouldBeResent,      // a redirection that keeps the method asks for the body a second time
    AuthenticationRequired, // a demand for credentials, which the program never has
};

// The value of the first header of that name, whatever its case; empty when there is none.
QByteArray headerOf(const RawHeaders &headers, QByteArrayView name);

// How it ended. A reply with an HTTP error status still counts as a received reply.
struct TransferOutcome
{
    TransferError error = TransferError::None;
    QString errorString;
    bool timedOut = false;
    bool replyReceived = false;
    int statusCode = 0;
    QByteArray body;
    RawHeaders headers;

    QByteArray header(const QByteArray &name) const;
};

// Called on the network thread. With a data handler the body is handed over as it arrives (a
// compressed one once it is whole and inflated), else it is collected into the outcome.
struct TransferHandlers
{
    std::function<void(const TransferOutcome &headersOnly)> response;
    std::function<void(const QByteArray &chunk)> data;
    std::function<void(const TransferOutcome &outcome)> finished;
};
