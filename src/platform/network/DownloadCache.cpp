/*
 * Maps each URL to a SHA-1 hex key and keeps entries in three places: session entries in memory,
 * pending writes waiting for the disk, and .body/.meta file pairs under path. Lookups check them
 * in that order under one mutex. Every disk change goes through schedule, which records a
 * PendingWrite tagged with a generation and runs the write on a one-thread pool. A finished write
 * clears its record only if no newer one replaced it. The constructor queues a sweep of stale
 * files on that same thread, ahead of any write this store asks for.
 */
#include "platform/network/DownloadCache.h"

#include "platform/network/ReplyLimits.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QThreadPool>

namespace {

QString keyOf(const QUrl &url)
{
    // File names are the 40 hex digits of the hash of the encoded URL.
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

QDateTime expiryAfter(qint64 maxAgeSeconds)
{
    // A maxAge of 0 or less yields an invalid time, meaning the entry never expires; 3600 gives
    // one hour from now, in UTC.
    return maxAgeSeconds > 0 ? QDateTime::currentDateTimeUtc().addSecs(maxAgeSeconds) : QDateTime();
}

bool isExpired(const DownloadCache::Entry &entry)
{
    // An invalid time never expires, and an entry expires at its expiry instant, not after it.
    return entry.expires.isValid() && entry.expires <= QDateTime::currentDateTimeUtc();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QByteArray metadataOf(const DownloadCache::Entry &entry)
{
    QJsonObject object {
        {QStringLiteral("etag"), QString::fromUtf8(entry.etag)},
        {QStringLiteral("lastModified"), QString::fromUtf8(entry.lastModified)},
    };
    // The expiry is stored as milliseconds since the epoch and left out when the entry never
    // expires.
    if (entry.expires.isValid())
        object.insert(QStringLiteral("expires"), static_cast<double>(entry.expires.toMSecsSinceEpoch()));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One thread for every store's disk writes: they keep their order, and their syncs never hold up
// the thread that asked for them.
QThreadPool *diskWriter()
{
    // The pool is created on first use and never deleted. At application teardown, the post
    // routine waits for queued writes.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        qAddPostRoutine([] { diskWriter()->waitForDone(); });
        return p;
    }();
    return pool;
}

} // namespace

struct DownloadCache::Store : std::enable_shared_from_this<Store>
{
    // A disk write asked for and not landed yet: what readers see meanwhile.
    struct PendingWrite
    {
        std::optional<Entry> entry; // none: the entry is being removed
        bool withBody = true;       // false: only the metadata changes, the stored body stays
        // Lets a finished write tell whether its record was since replaced by a newer write.
        quint64 generation = 0;
    };

    QString path;
    mutable QMutex mutex;
    // Non-permanent entries, never written to disk.
    QHash<QString, Entry> sessionEntries;
    // At most one per key: the latest write asked for.
    QHash<QString, PendingWrite> pending;
    quint64 nextGeneration = 1;

    QString bodyPath(const QString &key) const { return path + QLatin1Char('/') + key + QLatin1String(".body"); }
    QString metaPath(const QString &key) const { return path + QLatin1Char('/') + key + QLatin1String(".meta"); }

    std::optional<Entry> readMetadata(const QString &key) const
    {
        QFile meta(metaPath(key));
        // A missing file, or one over 64 KiB, counts as absent. Unparseable JSON gives an entry
        // with empty fields rather than none.
        if (!meta.open(QIODevice::ReadOnly) || meta.size() > 64 * 1024)
            return std::nullopt;
        const QJsonObject object = QJsonDocument::fromJson(meta.readAll()).object();
        Entry entry;
        entry.etag = object.value(QStringLiteral("etag")).toString().toUtf8();
        entry.lastModified = object.value(QStringLiteral("lastModified")).toString().toUtf8();
        const QJsonValue expires = object.value(QStringLiteral("expires"));
        if (expires.isDouble())
            entry.expires = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(expires.toDouble()), Qt::UTC);
        return entry;
    }

    std::optional<QByteArray> readBody(const QString &key) const
    {
        QFile body(bodyPath(key));
        // A body over the bound was never a reply the program accepted.
        if (!body.open(QIODevice::ReadOnly) || body.size() > ReplyLimits::MaximumBodyBytes)
            return std::nullopt;
        return body.readAll();
    }

    bool isUsableOnDisk(const QString &key) const
    {
        // Checks only existence and size, without reading the body.
        const QFileInfo body(bodyPath(key));
        return body.exists() && body.size() <= ReplyLimits::MaximumBodyBytes;
    }

    // Under the mutex.
    std::optional<Entry> lookup(const QString &key, bool withBody) const
    {
        // A session entry wins and is returned with its body whatever withBody asks.
        if (const auto it = sessionEntries.constFind(key); it != sessionEntries.constEnd())
            return *it;
        std::optional<Entry> entry;
        bool bodyInMemory = false;
        // A pending write shadows the disk, and a pending removal reports the entry as absent.
        if (const auto it = pending.constFind(key); it != pending.constEnd()) {
            entry = it->entry;
            bodyInMemory = it->withBody;
            if (!entry)
                return std::nullopt;
        } else {
            entry = readMetadata(key);
            if (!entry || !isUsableOnDisk(key))
                return std::nullopt;
        }
        if (!withBody)
            entry->body.clear();
        else if (!bodyInMemory) {
            std::optional<QByteArray> body = readBody(key);
            if (!body)
                return std::nullopt;
            entry->body = std::move(*body);
        }
        return entry;
    }

    // Under the mutex. The write lands later, on the disk writer.
    void schedule(const QString &key, std::optional<Entry> entry, bool withBody)
    {
        const quint64 generation = nextGeneration++;
        pending.insert(key, PendingWrite{entry, withBody, generation});
        // Holding self keeps the Store alive until the task runs, even if every DownloadCache copy
        // is gone.
        const std::shared_ptr<Store> self = shared_from_this();
        auto write = [self, key, entry = std::move(entry), withBody, generation] {
            self->writeToDisk(key, entry, withBody);
            QMutexLocker lock(&self->mutex);
            if (const auto it = self->pending.constFind(key);
                it != self->pending.constEnd() && it->generation == generation)
                self->pending.erase(it);
        };
        // With no application object there is no pool, so the write runs at once on the calling
        // thread.
        if (QCoreApplication::instance())
            diskWriter()->start(std::move(write));
        else
            write();
    }

    // On the disk writer.
    void writeToDisk(const QString &key, const std::optional<Entry> &entry, bool withBody) const
    {
        if (!entry) {
            removeFiles(key);
            return;
        }
        QDir().mkpath(path);
        if (!withBody) {
            writeFile(metaPath(key), metadataOf(*entry));
            return;
        }
        // Body first: a meta file only ever describes a complete body.
        QFile::remove(metaPath(key));
        // Meta is written only once the body has committed.
        if (writeFile(bodyPath(key), entry->body))
            writeFile(metaPath(key), metadataOf(*entry));
    }

    void removeFiles(const QString &key) const
    {
        QFile::remove(metaPath(key));
        QFile::remove(bodyPath(key));
    }

    // On the disk writer: only metadata files and file sizes are read.
    void removeStaleEntries() const
    {
        const QDir folder(path);
        const QStringList metas = folder.entryList({QStringLiteral("*.meta")}, QDir::Files);
        for (const QString &name : metas) {
            // chopped(5) strips ".meta", leaving the key.
            const QString key = name.chopped(5);
            // The lock is taken per file so other threads are not blocked for the whole sweep.
            // Keys with a pending write are left for that write to settle.
            QMutexLocker lock(&mutex);
            if (pending.contains(key))
                continue;
            const std::optional<Entry> entry = readMetadata(key);
            if (!entry || isExpired(*entry) || !isUsableOnDisk(key))
                removeFiles(key);
        }
        // Bodies whose metadata never landed.
        const QStringList bodies = folder.entryList({QStringLiteral("*.body")}, QDir::Files);
        for (const QString &name : bodies) {
            const QString key = name.chopped(5);
            QMutexLocker lock(&mutex);
            // A body with neither a meta file nor a pending write was left by an unfinished write.
            if (!pending.contains(key) && !QFile::exists(metaPath(key)))
                QFile::remove(bodyPath(key));
        }
    }
};

DownloadCache::DownloadCache(const QString &storagePath)
    : d(std::make_shared<Store>())
{
    d->path = storagePath;
    // A const copy of the shared store is captured, so the sweep keeps it alive until it has run.
    const std::shared_ptr<const Store> store = d;
    if (QCoreApplication::instance())
        diskWriter()->start([store] { store->removeStaleEntries(); });
    else
        store->removeStaleEntries();
}

QString DownloadCache::storagePath() const
{
    return d->path;
}

std::optional<DownloadCache::Entry> DownloadCache::cachedEntry(const QUrl &url) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    std::optional<Entry> entry = d->lookup(key, true);
    // An expired entry is dropped from the session and its files are scheduled for removal.
    if (entry && isExpired(*entry)) {
        d->sessionEntries.remove(key);
        d->schedule(key, std::nullopt, false);
        return std::nullopt;
    }
    return entry;
}

std::optional<DownloadCache::Entry> DownloadCache::cachedMetadata(const QUrl &url) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    std::optional<Entry> entry = d->lookup(key, false);
    if (entry && isExpired(*entry))
        return std::nullopt; // removed when its body is next asked for, or by the next sweep
    return entry;
}

void DownloadCache::store(const QUrl &url, const Entry &entry, qint64 maxAgeSeconds, bool permanent) const
{
    // An oversized body is silently not stored, and any existing entry stays.
    if (entry.body.size() > ReplyLimits::MaximumBodyBytes)
        return;
    const QString key = keyOf(url);
    Entry stored = entry;
    stored.expires = expiryAfter(maxAgeSeconds);
    QMutexLocker lock(&d->mutex);
    // A permanent store replaces any session copy of the same address.
    if (permanent) {
        d->sessionEntries.remove(key);
        d->schedule(key, stored, true);
    } else {
        // Any disk copy is removed, so that it cannot come back once the session entry is gone,
        // for example in a later store on the same folder.
        if (d->pending.contains(key) || QFile::exists(d->metaPath(key)))
            d->schedule(key, std::nullopt, false);
        d->sessionEntries.insert(key, stored);
    }
}

void DownloadCache::renew(const QUrl &url, qint64 maxAgeSeconds) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    // A session entry is renewed in place, with no disk write.
    if (auto it = d->sessionEntries.find(key); it != d->sessionEntries.end()) {
        it->expires = expiryAfter(maxAgeSeconds);
        return;
    }
    const auto pending = d->pending.constFind(key);
    // A pending write still carrying its body is rescheduled with that body, so the newer record
    // does not lose it. Otherwise only the metadata is rewritten.
    const bool bodyInMemory = pending != d->pending.constEnd() && pending->withBody;
    // With bodyInMemory false, lookup leaves the body empty, and the write below touches only the
    // meta file.
    std::optional<Entry> entry = d->lookup(key, bodyInMemory);
    if (!entry)
        return;
    entry->expires = expiryAfter(maxAgeSeconds);
    // Unchanged body: only the metadata is written again (a body still on its way keeps going).
    d->schedule(key, entry, bodyInMemory);
}

void DownloadCache::remove(const QUrl &url) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    // Both copies go: the session entry now, and the files through the disk writer.
    d->sessionEntries.remove(key);
    d->schedule(key, std::nullopt, false);
}

void DownloadCache::waitForDiskWrites()
{
    // Without an application object, writes already ran synchronously, so there is nothing to wait
    // for.
    if (QCoreApplication::instance())
        diskWriter()->waitForDone();
}
