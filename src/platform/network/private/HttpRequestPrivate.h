/*
 * Holds the state of one HttpRequest that the request and its client share. It carries the URL and
 * method to send, the callbacks that receive the result or the error, and the cache settings. The
 * fields from state on change as the request runs: its progress, id, data, cache use and error.
 */
#pragma once

#include "platform/network/DownloadCache.h"
#include "platform/network/HttpRequest.h"

enum class HttpRequestState { Idle, Waiting, Running, Finished };

// The state of a request, shared by the request and the client.
struct HttpRequest::Private
{
    QByteArray encodedUrl;
    QUrl url; // of encodedUrl
    QString method = QStringLiteral("GET");
    QList<QPair<QString, QString>> postValues;
    std::function<void(const QByteArray &)> completion;
    BodyReader reader;
    std::shared_ptr<void> readCompletion; // what reader's deliveries reach, while held
    std::function<void(const HttpError &)> failed;
    std::weak_ptr<HttpRequestDelegate> delegate;
    QMetaObject::Connection contextConnection;
    std::optional<DownloadCache> cache;
    CachePolicy cachePolicy = CachePolicy::None;
    CacheStoragePolicy storagePolicy = CacheStoragePolicy::Session;
    qint64 secondsToCache = 0;
    std::function<bool(const QByteArray &)> cacheAcceptance;

    HttpRequestState state = HttpRequestState::Idle;
    quint64 id = 0;
    QByteArray responseData;
    bool usedCache = false;
    std::optional<HttpError> error;
};

