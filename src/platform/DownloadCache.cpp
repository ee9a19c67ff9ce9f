/*
 * Caches HTTP response bodies by URL, either in a hash for the session or on disk as a pair of
 * files per URL. Each public method hashes the URL into a key, takes the mutex, and then works on
 * the Store, which copies of a DownloadCache share through one shared pointer. Storing to one side
 * removes the entry from the other, so an entry sits in one place at a time. An expired entry is
 * deleted when it is next read, and expired disk entries are cleared whenever a cache is
 * constructed.
 */
#include "platform/DownloadCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>

namespace {

QString keyOf(const QUrl &url)
{
    // SHA-1 of the encoded URL as 40 hex digits, which gives a fixed-length file name made only of
    // hex characters.
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
}

QDateTime expiryAfter(qint64 maxAgeSeconds)
{
    // Zero or a negative age gives an invalid time, which isExpired treats as never expiring.
    return maxAgeSeconds > 0 ? QDateTime::currentDateTimeUtc().addSecs(maxAgeSeconds) : QDateTime();
}

bool isExpired(const DownloadCache::Entry &entry)
{
    return entry.expires.isValid() && entry.expires <= QDateTime::currentDateTimeUtc();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any older file as it was.
    return file.commit();
}

} // namespace

struct DownloadCache::Store
{
    QString path;
    mutable QMutex mutex;
    QHash<QString, Entry> sessionEntries;

    QString bodyPath(const QString &key) const { return path + QLatin1Char('/') + key + QLatin1String(".body"); }
    QString metaPath(const QString &key) const { return path + QLatin1Char('/') + key + QLatin1String(".meta"); }

    std::optional<Entry> readPermanent(const QString &key) const
    {
        QFile meta(metaPath(key));
        QFile body(bodyPath(key));
        // Both files are needed; a body without its meta file counts as absent.
        if (!meta.open(QIODevice::ReadOnly) || !body.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Meta that cannot be parsed gives an empty object, so the entry comes back with empty
        // validators and no expiry.
        const QJsonObject object = QJsonDocument::fromJson(meta.readAll()).object();
        Entry entry;
        entry.body = body.readAll();
        entry.etag = object.value(QStringLiteral("etag")).toString().toUtf8();
        entry.lastModified = object.value(QStringLiteral("lastModified")).toString().toUtf8();
        const QJsonValue expires = object.value(QStringLiteral("expires"));
        if (expires.isDouble())
            entry.expires = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(expires.toDouble()), Qt::UTC);
        return entry;
    }

    void writePermanent(const QString &key, const Entry &entry) const
    {
        QDir().mkpath(path);
        QJsonObject object {
            {QStringLiteral("etag"), QString::fromUtf8(entry.etag)},
            {QStringLiteral("lastModified"), QString::fromUtf8(entry.lastModified)},
        };
        if (entry.expires.isValid())
            object.insert(QStringLiteral("expires"), static_cast<double>(entry.expires.toMSecsSinceEpoch()));
        // Body first: a meta file only ever describes a complete body.
        if (writeFile(bodyPath(key), entry.body))
            writeFile(metaPath(key), QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    void removePermanent(const QString &key) const
    {
        QFile::remove(metaPath(key));
        QFile::remove(bodyPath(key));
    }

    void removeExpired() const
    {
        const QStringList metas = QDir(path).entryList({QStringLiteral("*.meta")}, QDir::Files);
        for (const QString &name : metas) {
            // Drops the five characters of ".meta" to get the key.
            const QString key = name.chopped(5);
            const std::optional<Entry> entry = readPermanent(key);
            // This also removes pairs whose body is missing; a body file with no meta is left in
            // place.
            if (!entry || isExpired(*entry))
                removePermanent(key);
        }
    }
};

DownloadCache::DownloadCache(const QString &storagePath)
    : d(std::make_shared<Store>())
{
    d->path = storagePath;
    QMutexLocker lock(&d->mutex);
    d->removeExpired();
}

QString DownloadCache::storagePath() const
{
    return d->path;
}

std::optional<DownloadCache::Entry> DownloadCache::cachedEntry(const QUrl &url) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    std::optional<Entry> entry;
    // The session copy is used in preference to the disk copy.
    if (const auto it = d->sessionEntries.constFind(key); it != d->sessionEntries.constEnd())
        entry = *it;
    else
        entry = d->readPermanent(key);
    if (entry && isExpired(*entry)) {
        d->sessionEntries.remove(key);
        d->removePermanent(key);
        return std::nullopt;
    }
    return entry;
}

void DownloadCache::store(const QUrl &url, const Entry &entry, qint64 maxAgeSeconds, bool permanent) const
{
    const QString key = keyOf(url);
    Entry stored = entry;
    stored.expires = expiryAfter(maxAgeSeconds);
    QMutexLocker lock(&d->mutex);
    // Storing to one side clears the other, so a lookup never finds an older twin.
    if (permanent) {
        d->sessionEntries.remove(key);
        d->writePermanent(key, stored);
    } else {
        d->removePermanent(key);
        d->sessionEntries.insert(key, stored);
    }
}

void DownloadCache::renew(const QUrl &url, qint64 maxAgeSeconds) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    if (auto it = d->sessionEntries.find(key); it != d->sessionEntries.end()) {
        it->expires = expiryAfter(maxAgeSeconds);
    } else if (std::optional<Entry> entry = d->readPermanent(key)) {
        entry->expires = expiryAfter(maxAgeSeconds);
        // A disk entry is rewritten in full, body included, to change its expiry.
        d->writePermanent(key, *entry);
    }
}

void DownloadCache::remove(const QUrl &url) const
{
    const QString key = keyOf(url);
    QMutexLocker lock(&d->mutex);
    d->sessionEntries.remove(key);
    d->removePermanent(key);
}

void DownloadCache::clearCachedResponses() const
{
    QMutexLocker lock(&d->mutex);
    d->sessionEntries.clear();
    // Removes only cache file pairs, leaving other files in the folder and the folder itself.
    const QStringList files = QDir(d->path).entryList(
        {QStringLiteral("*.meta"), QStringLiteral("*.body")}, QDir::Files);
    for (const QString &name : files)
        QFile::remove(d->path + QLatin1Char('/') + name);
}
