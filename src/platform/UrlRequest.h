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

    // Sets (or replaces) a header.
    void setValue(const QString &value, const QString &field);
    QByteArray value(const QByteArray &field) const;

    QUrl url;
    QString httpMethod = QStringLiteral("GET");
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray httpBody;
    double timeoutInterval = DefaultTimeoutInterval;
};
