#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// What a URL connection sends: method, headers and body, and its time-out (the platform's
// default of 60 s).
struct UrlRequest
{
    static constexpr double DefaultTimeoutInterval = 60.0;

    static UrlRequest requestWithURL(const QUrl &url);
    // The address as the bytes to send, already percent-encoded; never decoded.
    static UrlRequest requestWithURL(const QByteArray &encodedAddress);
    // The address text, already percent-encoded (see HttpAddress::fromText).
    static UrlRequest requestWithURL(const QString &address);

    // Sets (or replaces) a header.
    void setValue(const QString &value, const QString &field);
    QByteArray value(const QByteArray &field) const;

    QUrl url;
    QString httpMethod = QStringLiteral("GET");
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray httpBody;
    double timeoutInterval = DefaultTimeoutInterval;
};
