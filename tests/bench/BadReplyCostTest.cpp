// What bad replies cost the program: the peak of resident memory above where it stood, and the
// longest the main thread went without turning its event loop. A measurement, not a check: run it
// by hand with --gtest_also_run_disabled_tests --gtest_filter='*BadReplyCost*'.
#include "common/ui/PushWithEmptyBackTitle.h"
#include "home/AdvertHeaderView.h"
#include "info/travel/CxckTableViewController.h"
#include "platform/network/DownloadCache.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableView.h"
#include "support/ProcessStatus.h"
#include "support/ReplyBodies.h"
#include "support/WindowHost.h"
#include "support/ServiceFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The cost of one measured action: the resident-memory rise at its peak, the longest gap between
// event-loop turns, and the wall time until everything has settled.
struct Cost
{
    // VmHWM at the end minus VmRSS at the start, integer-divided by 1024, so any rise under 1 MB
    // reports as 0.
    qint64 peakMegabytes = 0;
    qint64 longestStallMs = 0;
    qint64 totalMs = 0;
};

// Runs the action, then turns the event loop until done() or the deadline.
Cost measure(const std::function<void()> &action, const std::function<bool()> &done, int deadlineMs = 60000)
{
    waitUntilSettled();
    const qint64 before = processStatusKilobytes("VmRSS:");
    // VmHWM is read again at the end, and resetting it here ties that peak to this measurement
    // rather than to earlier cases.
    resetResidentPeak();
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // Each 10 ms tick records the time since the previous turn, so an idle loop reports about 10
    // ms and a 500 ms block reports about 500.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    ticker.start();
    // The action runs on the main thread before any tick can fire, so its own duration is taken as
    // a gap right after it returns.
    action();
    longest = qMax(longest, clock.elapsed() - lastTick);
    lastTick = clock.elapsed();
    // The result of waitUntil is ignored: a case that misses the deadline is still reported, and
    // its total then includes the whole deadline.
    waitUntil(done, deadlineMs);
    waitUntilSettled();
    Cost cost;
    // For example, 200,000 kB before and a VmHWM of 1,250,000 kB give 1,050,000 / 1024 = 1025 MB.
    cost.peakMegabytes = (processStatusKilobytes("VmHWM:") - before) / 1024;
    cost.longestStallMs = longest;
    cost.totalMs = clock.elapsed();
    return cost;
}

void report(const char *what, const Cost &cost)
{
    std::printf("COST | %-52s | peak +%5lld MB | longest stall %6lld ms | %6lld ms in all\n", what,
                static_cast<long long>(cost.peakMegabytes), static_cast<long long>(cost.longestStallMs),
                static_cast<long long>(cost.totalMs));
    std::fflush(stdout);
}

// Builds a reply with status 1 whose ids count down while the titles count up: with 3 entries, ids
// 3, 2, 1 go with titles t0, t1, t2.
QByteArray travelList(int entries, const QString &desc = QStringLiteral("描述"))
{
    QJsonArray news;
    for (int i = 0; i < entries; ++i)
        news.append(QJsonObject {{u"id"_s, entries - i}, {u"title"_s, QStringLiteral("t%1").arg(i)}, {u"desc"_s, desc}});
    return QJsonDocument(QJsonObject {{u"status"_s, 1}, {u"news"_s, news}}).toJson(QJsonDocument::Compact);
}

class BadReplyCost : public ServiceFixture
{
protected:
    // Dismisses any alerts left open by tapping their first button, before the fixture's own
    // teardown runs.
    void TearDown() override
    {
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        ServiceFixture::TearDown();
    }

    // Serves the reply at the travel list's path, pushes a new list screen on a freshly hosted
    // root, and reports the cost until the list has loaded or an alert appears.
    void travelReference(const char *what, const StandinReply &reply)
    {
        service().reply(QStringLiteral("/phone/vemo/content?catid=65&city=130"), reply);
        auto root = std::make_shared<Screen>();
        auto host = std::make_unique<WindowHost>(root);
        std::shared_ptr<CxckTableViewController> screen;
        report(what, measure(
            [&] {
                screen = std::make_shared<CxckTableViewController>();
                pushWithEmptyBackTitle(root.get(), screen);
            },
            [&] { return UiDriver::visibleAlert() || (screen->isViewLoaded() && !screen->isRefreshing()); }));
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        // The screen is released before its host and the served replies are cleared, so the next
        // case starts with no reply in place.
        screen.reset();
        host.reset();
        service().clearReplies();
    }

    void banner(const char *what, const StandinReply &list, const StandinReply &image)
    {
        // The cached images are deleted first, so every slide image is fetched again and counted
        // in the stored size.
        QDir(QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0)
             + QStringLiteral("/resource")).removeRecursively();
        service().reply(QStringLiteral("/phone/vemo/getSlide?ids=0,0,0,0,0"), list);
        // Every request other than the slide list gets the image reply through the fallback.
        service().setFallback([image](const StandinRequest &) { return image; });
        std::unique_ptr<AdvertHeaderView> view;
        report(what, measure([&] { view = std::make_unique<AdvertHeaderView>(QRect(0, 0, 320, 120)); },
                             [&] { return service().requests().size() > 5; }, 20000));
        // Done is true at once, so this measures only the view's destruction and the settling
        // after it.
        Cost closing = measure([&] { view.reset(); }, [] { return true; });
        std::printf("COST |   closing it: longest stall %lld ms\n", static_cast<long long>(closing.longestStallMs));
        // Pending cache writes are awaited so the summed file sizes include them.
        DownloadCache::waitForDiskWrites();
        qint64 stored = 0;
        for (const QFileInfo &file : QDir(QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0)
                                          + QStringLiteral("/resource")).entryInfoList(QDir::Files))
            stored += file.size();
        std::printf("COST |   stored in the cache: %lld kB\n", static_cast<long long>(stored / 1024));
        service().clearReplies();
        // Clearing the request log resets the count that the next banner's done condition relies
        // on.
        service().clearRequests();
    }
};

} // namespace

TEST_F(BadReplyCost, DISABLED_TravelReferenceAndBanner)
{
    std::printf("COST | resident at the start: %lld MB\n", static_cast<long long>(processStatusKilobytes("VmRSS:") / 1024));
    // One gigabyte of zeros, gzipped; with encodedAs set to gzip, the reply is sent as
    // gzip-encoded.
    const QByteArray bomb = gzipOfZeros(qsizetype(1024) * 1024 * 1024);
    StandinReply bombReply = StandinReply::json(bomb);
    bombReply.encodedAs = "gzip";

    travelReference("travel: 20 entries (a real reply)", StandinReply::json(travelList(20)));
    travelReference("travel: gzip bomb, 1 MB inflating to 1 GB", bombReply);
    travelReference("travel: 10 MB JSON body", StandinReply::json(travelList(1, QString(5 * 1024 * 1024, u'x'))));
    travelReference("travel: 100,000 entries", StandinReply::json(travelList(100000)));
    travelReference("travel: one 1 MB description", StandinReply::json(travelList(1, QStringLiteral("描述 ").repeated(350000))));
    // The status is a string one above the largest signed 64-bit integer, and the id is the
    // smallest one.
    travelReference("travel: status 9223372036854775808", StandinReply::json(R"({"status":"9223372036854775808","news":[{"id":"-9223372036854775808"}]})"));

    QJsonArray slides;
    for (int i = 0; i < 100000; ++i)
        slides.append(QJsonObject {{u"title"_s, QString::number(i)}, {u"thumb"_s, QString(service().baseUrl() + QStringLiteral("/s/%1").arg(i))}});
    const QByteArray hugeList = QJsonDocument(QJsonObject {{u"xx"_s, slides}}).toJson(QJsonDocument::Compact);
    QJsonArray five;
    for (int i = 0; i < 5; ++i)
        five.append(QJsonObject {{u"title"_s, QString::number(i)}, {u"thumb"_s, QString(service().baseUrl() + QStringLiteral("/s/%1").arg(i))}});
    const QByteArray fiveList = QJsonDocument(QJsonObject {{u"xx"_s, five}}).toJson(QJsonDocument::Compact);
    StandinReply hugePng;
    hugePng.body = hugeBlackPng();
    StandinReply smallPng;
    smallPng.body = blackPng(64, 24);

    banner("banner: 100,000 slides", StandinReply::json(hugeList), smallPng);
    banner("banner: five gzip bomb images", StandinReply::json(fiveList), bombReply);
    banner("banner: five images declaring 6000 x 6000", StandinReply::json(fiveList), hugePng);
    // Here the slide list itself is the gzip bomb.
    banner("banner: gzip bomb slide list", bombReply, smallPng);
}
