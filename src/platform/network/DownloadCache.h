#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// An on-disk store of downloaded bodies, one entry per address, for requests that ask the
// service whether the stored copy changed and fall back to it when the load fails. Copies share
// one store, so a request keeps using it even when the object it was given is gone. Thread-safe.
//
// Disk writes (and their syncs) run on a writer thread of their own, in the order they were
// asked for; until one has landed, the store answers from what it is about to write. Entries are
// judged by their small metadata file alone: a body is read only when it is served.
class DownloadCache
{
public:
    struct Entry
    {
        QByteArray body;
        QByteArray etag;
        QByteArray lastModified;
        QDateTime expires; // invalid: never
    };

    // Entries already past their maximum age, or with a body over the reply bound, are removed
    // soon after, on the writer thread.
    explicit DownloadCache(const QString &storagePath);

    QString storagePath() const;

    // The stored entry; one past its maximum age is removed and not returned.
    std::optional<Entry> cachedEntry(const QUrl &url) const;
    // The same without reading the body (left empty).
    std::optional<Entry> cachedMetadata(const QUrl &url) const;
    // maxAgeSeconds <= 0 keeps the entry without a limit; a session entry lives as long as the
    // store (in memory), a permanent one on disk. A body over the reply bound is not stored.
    void store(const QUrl &url, const Entry &entry, qint64 maxAgeSeconds, bool permanent) const;
    // The service confirmed the stored copy: its maximum age starts again (its metadata alone is
    // rewritten).
    void renew(const QUrl &url, qint64 maxAgeSeconds) const;
    void remove(const QUrl &url) const;

    // Blocks until every disk write asked for so far has landed (tests, orderly shutdown).
    static void waitForDiskWrites();

private:
    struct Store;
    std::shared_ptr<Store> d;
};
