/*
 * Tests DownloadCache as HttpRequest uses it when a request revalidates with the service and falls
 * back to its stored copy. Each test reaches the service through fetch(), which builds a request
 * with cachedRequest() and waits for it to end. Assertions then look at the request's outcome, the
 * requests the service received, the cache's own lookups and the files in the storage folder. The
 * cache writes to disk in the background, so tests call DownloadCache::waitForDiskWrites() before
 * reading files or building a second DownloadCache on the same folder. letTimePass() ages stored
 * entries by rewriting their .meta files, and a new DownloadCache then sweeps the expired ones.
 */
#include "support/HttpTestSupport.h"

#include "platform/network/DownloadCache.h"
#include "platform/network/NetworkThread.h"
#include "support/ServiceFixture.h"

#include "platform/network/ReplyLimits.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <sys/stat.h>

// Each test gets a fresh temporary folder and a cache rooted in its "resource" subfolder, so no
// stored entry carries over between tests.
class DownloadCacheTest : public ServiceFixture
{
protected:
    // A request as the banner makes it: revalidate, fall back to the stored copy, permanent.
    std::shared_ptr<HttpRequest> cachedRequest(const QString &path, qint64 maxAge = 2592000)
    {
        auto request = HttpRequest::create(QUrl(url(path)));
        request->setDownloadCache(&cache);
        request->setCachePolicy(HttpRequest::CachePolicy::AskServerIfModifiedFallBackToCache);
        request->setCacheStoragePolicy(HttpRequest::CacheStoragePolicy::Permanent);
        // The default of 2592000 seconds is 30 days; tests pass smaller ages to make entries
        // expire or to see a changed age stored.
        request->setSecondsToCache(maxAge);
        return request;
    }

    std::shared_ptr<HttpRequest> fetch(const QString &path, qint64 maxAge = 2592000)
    {
        auto request = cachedRequest(path, maxAge);
        // The outcome is only used to wait: the assertions read the request itself, which fetch()
        // returns once it has ended.
        auto outcome = startRecording(request);
        EXPECT_TRUE(waitForEnd(outcome));
        return request;
    }

    // The service waits out each kept-alive connection when it stops: they are closed first.
    void stopService()
    {
        // Closed before stopping: the service would otherwise wait on the idle connections the
        // network thread still holds.
        NetworkThread::instance().closeIdleConnections();
        service().stop();
    }

    // Moves every stored entry's expiry back by the time given, as if that time had passed
    // since it was stored.
    static void letTimePass(const QDir &storage, qint64 milliseconds)
    {
        // Only .meta files are edited; bodies stay as written.
        for (const QString &name : storage.entryList({QStringLiteral("*.meta")}, QDir::Files)) {
            QFile meta(storage.filePath(name));
            ASSERT_TRUE(meta.open(QIODevice::ReadWrite));
            QJsonObject object = QJsonDocument::fromJson(meta.readAll()).object();
            // The expiry is stored as a number of milliseconds, so subtracting 1200 from an entry
            // that expired 1 s after storing puts it 200 ms in the past; an entry without the key
            // is rewritten unchanged.
            if (object.contains(QStringLiteral("expires")))
                object.insert(QStringLiteral("expires"), object.value(QStringLiteral("expires")).toDouble() - milliseconds);
            // Truncated before writing, so a shorter rewrite leaves no bytes of the old text at
            // the end of the file.
            ASSERT_TRUE(meta.resize(0));
            meta.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
        }
    }

    // Declared before cache: members are built in declaration order, so the folder's path exists
    // when cache is built from it.
    QTemporaryDir folder;
    DownloadCache cache {folder.path() + QStringLiteral("/resource")};
};

TEST_F(DownloadCacheTest, EveryLoadAsksTheServiceAndAnUnchangedReplyServesTheStoredCopy)
{
    StandinReply slides = StandinReply::json(R"({"xx":[{"title":"一"}]})");
    slides.etag = "\"v1\"";
    slides.lastModified = "Tue, 01 Apr 2014 08:00:00 GMT";
    service().reply(QStringLiteral("/slides"), slides);

    auto first = fetch(QStringLiteral("/slides"));
    EXPECT_FALSE(first->didUseCachedResponse());
    EXPECT_EQ(first->responseData(), slides.body);

    auto second = fetch(QStringLiteral("/slides"));
    const auto received = service().requests();
    ASSERT_EQ(received.size(), 2);
    // The second request sends the validators from the stored reply: its ETag as If-None-Match and
    // its Last-Modified as If-Modified-Since.
    EXPECT_EQ(received[1].header("If-None-Match"), QByteArray("\"v1\""));
    EXPECT_EQ(received[1].header("If-Modified-Since"), slides.lastModified);
    // Revalidation still went to the service (two requests received), yet the body handed over is
    // the stored one.
    EXPECT_TRUE(second->didUseCachedResponse());
    EXPECT_EQ(second->responseData(), slides.body);

    // A changed copy replaces the stored one.
    StandinReply changed = StandinReply::json(R"({"xx":[{"title":"二"}]})");
    changed.etag = "\"v2\"";
    service().reply(QStringLiteral("/slides"), changed);
    auto third = fetch(QStringLiteral("/slides"));
    EXPECT_FALSE(third->didUseCachedResponse());
    EXPECT_EQ(third->responseData(), changed.body);
    // The stored entry is replaced as well, not only the reply that was delivered.
    EXPECT_EQ(cache.cachedEntry(QUrl(url(QStringLiteral("/slides"))))->body, changed.body);
}

TEST_F(DownloadCacheTest, TheStoredCopyServesWhenTheServiceIsDownAndSurvivesARestart)
{
    service().reply(QStringLiteral("/image.png"), 200, "PNGBYTES", {{"Content-Type", "image/png"}});
    fetch(QStringLiteral("/image.png"));
    // From here on every request fails to connect, so only a stored copy can answer.
    stopService();

    DownloadCache::waitForDiskWrites(); // as when the program ends
    // A new DownloadCache on the same folder finds only what reached the disk, so the fetch below
    // shows the entry survived.
    cache = DownloadCache(folder.path() + QStringLiteral("/resource")); // as on the next run
    auto offline = fetch(QStringLiteral("/image.png"));
    EXPECT_FALSE(offline->error().has_value());
    EXPECT_TRUE(offline->didUseCachedResponse());
    EXPECT_EQ(offline->responseData(), QByteArray("PNGBYTES"));

    auto neverStored = fetch(QStringLiteral("/other.png"));
    ASSERT_TRUE(neverStored->error().has_value());
    // With no stored copy to fall back on, the transport failure reaches the request unchanged.
    EXPECT_EQ(neverStored->error()->localizedDescription, QStringLiteral("A connection failure occurred"));
}

TEST_F(DownloadCacheTest, ErrorRepliesAreNotStored)
{
    service().reply(QStringLiteral("/list"), 200, R"({"xx":[1]})");
    fetch(QStringLiteral("/list"));
    service().reply(QStringLiteral("/list"), 500, "<html>error</html>");
    auto failing = fetch(QStringLiteral("/list"));
    // A 500 reply still reaches the program as it came, but it does not overwrite the stored copy
    // of the earlier 200 reply.
    EXPECT_EQ(failing->responseData(), QByteArray("<html>error</html>")); // the program sees the reply
    EXPECT_EQ(cache.cachedEntry(QUrl(url(QStringLiteral("/list"))))->body, QByteArray(R"({"xx":[1]})"));
}

TEST_F(DownloadCacheTest, EntriesOlderThanTheMaximumAgeAreForgotten)
{
    service().reply(QStringLiteral("/short"), 200, "short-lived");
    service().reply(QStringLiteral("/long"), 200, "long-lived");
    const QDateTime before = QDateTime::currentDateTimeUtc();
    // A maximum age of 1 second, so the expiry must fall between one second after before and one
    // second after after.
    fetch(QStringLiteral("/short"), 1);
    fetch(QStringLiteral("/long"));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const std::optional<DownloadCache::Entry> shortLived = cache.cachedMetadata(QUrl(url(QStringLiteral("/short"))));
    ASSERT_TRUE(shortLived.has_value());
    EXPECT_GE(shortLived->expires, before.addSecs(1));
    EXPECT_LE(shortLived->expires, after.addSecs(1));

    const QDir storage(folder.path() + QStringLiteral("/resource"));
    DownloadCache::waitForDiskWrites();
    // Four files for two entries, as the count falls to two once one entry is swept.
    EXPECT_EQ(storage.entryList(QDir::Files).size(), 4);
    letTimePass(storage, 1200);
    // Building a cache on the folder sweeps expired entries; the wait lets the deletions finish
    // before the files are counted.
    cache = DownloadCache(storage.path()); // start-up sweeps expired entries away
    DownloadCache::waitForDiskWrites();
    EXPECT_EQ(storage.entryList(QDir::Files).size(), 2);

    stopService();
    // The swept entry is gone and the service is stopped, so nothing can answer this request.
    auto expired = fetch(QStringLiteral("/short"));
    EXPECT_TRUE(expired->error().has_value());
    auto kept = fetch(QStringLiteral("/long"));
    EXPECT_EQ(kept->responseData(), QByteArray("long-lived"));
}

TEST_F(DownloadCacheTest, SynchronousGetReturnsTheBodyTheStoredBodyOrNothing)
{
    service().reply(QStringLiteral("/getSlide"), 200, R"({"xx":[]})");
    auto online = cachedRequest(QStringLiteral("/getSlide"));
    // Blocks until the request has ended; it takes the same path through the cache as an
    // asynchronous fetch.
    online->startSynchronous();
    EXPECT_EQ(online->responseData(), QByteArray(R"({"xx":[]})"));
    EXPECT_FALSE(online->didUseCachedResponse());

    stopService();
    auto offline = cachedRequest(QStringLiteral("/getSlide"));
    offline->startSynchronous();
    EXPECT_FALSE(offline->error().has_value());
    EXPECT_TRUE(offline->didUseCachedResponse());
    EXPECT_EQ(offline->responseData(), QByteArray(R"({"xx":[]})"));

    auto nothing = cachedRequest(QStringLiteral("/never"));
    nothing->startSynchronous();
    EXPECT_TRUE(nothing->error().has_value());
    // No stored copy and no service: an error, and the response data stays empty.
    EXPECT_TRUE(nothing->responseData().isEmpty());
}

namespace {

QString onlyFile(const QDir &folder, const QString &pattern)
{
    // Returns a path only when exactly one file matches; none or several give an empty string.
    const QStringList names = folder.entryList({pattern}, QDir::Files);
    return names.size() == 1 ? folder.filePath(names.first()) : QString();
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    // A failed stat gives 0, which callers treat as "no inode".
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST_F(DownloadCacheTest, NothingFailedCutShortOrOverTheBoundIsStoredAndTheGoodCopyStays)
{
    const QByteArray good = R"({"xx":[{"title":"一"}]})";
    service().reply(QStringLiteral("/slides"), 200, good);
    fetch(QStringLiteral("/slides"));

    // The 4000 trailing spaces make the compressed body long enough that half of it is a gzip
    // stream cut in the middle.
    const QByteArray compressed = gzipOf(R"({"xx":[{"title":"二"}]})" + QByteArray(4000, ' '));
    StandinReply cutShort = StandinReply::json(compressed.left(compressed.size() / 2));
    cutShort.encodedAs = "gzip";
    StandinReply labelled = StandinReply::json(R"({"xx":[{"title":"三"}]})");
    labelled.encodedAs = "gzip";
    // 64 MiB of zeros compressed; the gzip bomb case fails whether the inflated size or the bound
    // stops it.
    StandinReply bomb = StandinReply::json(gzipOfZeros(qsizetype(64) * 1024 * 1024));
    bomb.encodedAs = "gzip";
    StandinReply dropped = StandinReply::json(QByteArray(20000, 'x'));
    // The service closes the connection before the 20000 bytes are all sent.
    dropped.drop = true;
    // One byte over the bound, the smallest body that must be refused.
    const QByteArray oversized = QByteArray(ReplyLimits::MaximumBodyBytes + 1, 'x');

    const struct { const char *name; StandinReply reply; } cases[] = {
        {"gzip cut short", cutShort},
        {"plain body labelled gzip", labelled},
        {"gzip bomb", bomb},
        {"dropped", dropped},
        {"body over the bound", StandinReply::json(oversized)},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses /slides, which still holds the good copy from the fetch above.
        service().reply(QStringLiteral("/slides"), c.reply);
        auto known = fetch(QStringLiteral("/slides"));
        // The failed reply counts as a failure to reach the service, so the stored copy serves
        // without an error.
        EXPECT_FALSE(known->error().has_value());
        EXPECT_TRUE(known->didUseCachedResponse());
        EXPECT_EQ(known->responseData(), good);

        // A new path per case, so no earlier case has left an entry there and the request has
        // nothing to fall back on.
        const QString fresh = QStringLiteral("/fresh%1").arg(index++);
        service().reply(fresh, c.reply);
        auto unknown = fetch(fresh);
        ASSERT_TRUE(unknown->error().has_value());
        EXPECT_EQ(unknown->error()->localizedDescription, QStringLiteral("A connection failure occurred"));

        // Waited on so a write the bad reply might have queued would already show in the checks
        // below.
        DownloadCache::waitForDiskWrites();
        EXPECT_EQ(cache.cachedEntry(QUrl(url(QStringLiteral("/slides"))))->body, good);
        EXPECT_FALSE(cache.cachedEntry(QUrl(url(fresh))).has_value());
    }
}

// Opens the stored body file and appends to it directly, then checks how a new cache treats an
// entry whose body is over the bound.
TEST_F(DownloadCacheTest, AStoredBodyOverTheBoundIsNeitherServedNorKept)
{
    service().reply(QStringLiteral("/image.png"), 200, "PNGBYTES");
    fetch(QStringLiteral("/image.png"));
    stopService();
    DownloadCache::waitForDiskWrites();

    // As an earlier version, without the bound, may have left it.
    const QDir storage(folder.path() + QStringLiteral("/resource"));
    QFile body(onlyFile(storage, QStringLiteral("*.body")));
    ASSERT_TRUE(body.open(QIODevice::Append));
    // The 8 stored bytes plus MaximumBodyBytes appended leave the body 8 bytes over the bound.
    body.write(QByteArray(ReplyLimits::MaximumBodyBytes, 'x'));
    body.close();

    cache = DownloadCache(storage.path());
    auto offline = fetch(QStringLiteral("/image.png"));
    // The service is stopped and the oversized copy is not served, so the request fails with
    // nothing in its response data.
    EXPECT_TRUE(offline->error().has_value());
    EXPECT_TRUE(offline->responseData().isEmpty());
    DownloadCache::waitForDiskWrites();
    // The entry's files are deleted too, so the folder ends up empty.
    EXPECT_TRUE(storage.entryList(QDir::Files).isEmpty());
}

TEST_F(DownloadCacheTest, AnUnchangedReplyRewritesOnlyTheMetadata)
{
    StandinReply slides = StandinReply::json(R"({"xx":[{"title":"一"}]})");
    slides.etag = "\"v1\"";
    service().reply(QStringLiteral("/slides"), slides);
    // Stored with a maximum age of 60 seconds so the next fetch's 30-day age shows as a clearly
    // later expiry.
    fetch(QStringLiteral("/slides"), 60);
    DownloadCache::waitForDiskWrites();
    const QDir storage(folder.path() + QStringLiteral("/resource"));
    const QString bodyPath = onlyFile(storage, QStringLiteral("*.body"));
    // The inode is taken so that replacing the body with a new file, which changes it, would show.
    const ino_t bodyBefore = inodeOf(bodyPath);
    const QDateTime expiresBefore = cache.cachedMetadata(QUrl(url(QStringLiteral("/slides"))))->expires;
    // 0 is what inodeOf returns when stat fails, so this also checks the body file exists.
    ASSERT_NE(bodyBefore, ino_t(0));

    auto unchanged = fetch(QStringLiteral("/slides"), 2592000);
    ASSERT_TRUE(unchanged->didUseCachedResponse());
    DownloadCache::waitForDiskWrites();
    EXPECT_EQ(inodeOf(bodyPath), bodyBefore); // the body file was left alone
    // 30 days from now against 60 s from the first store: the expiry must have moved more than 29
    // days later.
    EXPECT_GT(cache.cachedMetadata(QUrl(url(QStringLiteral("/slides"))))->expires,
              expiresBefore.addDays(29)); // the new maximum age is on disk
    // A second cache on the same folder reads the entry from disk, so this shows the new expiry
    // was written there and not only held in memory.
    DownloadCache fresh(storage.path());
    EXPECT_GT(fresh.cachedMetadata(QUrl(url(QStringLiteral("/slides"))))->expires, expiresBefore.addDays(29));
    EXPECT_EQ(fresh.cachedEntry(QUrl(url(QStringLiteral("/slides"))))->body, slides.body);
}
