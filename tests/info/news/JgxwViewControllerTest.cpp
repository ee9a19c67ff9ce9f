/*
 * Drives the news list screen against a scripted content service and checks how reply bodies
 * become rows and which cursors later requests carry. Each test starts through open, which scripts
 * the first load, pushes the screen, waits until both refresh and load more have ended, then
 * clears the recorded requests so queries sees only what follows. script answers one cursor query,
 * and any unscripted request gets a no-data body. TearDown drops the test's pointer and waits for
 * the screen to be destroyed, because a request in flight keeps it alive.
 */
#include "info/news/JgxwViewController.h"

#include "info/ArticleListDriver.h"

#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kContent = QStringLiteral("/phone/vemo/content");
const QString kFirstLoad = QStringLiteral("/phone/vemo/content?posid=2");
const QByteArray kNoData = R"({"status":0})";

// Builds a status 1 reply whose article ids count down from first, so newsPage(500, 20) holds ids
// 500 to 481, newest first as the list shows them.
QByteArray newsPage(int first, int count)
{
    QJsonArray news;
    for (int id = first; id > first - count; --id) {
        news.append(QJsonObject{{u"id"_s, id},
                                {u"title"_s, QStringLiteral("新闻%1").arg(id)},
                                {u"inputtime"_s, QStringLiteral("2014-05-02")},
                                {u"desc"_s, QStringLiteral("摘要%1").arg(id)}});
    }
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"news"_s, news}}).toJson(QJsonDocument::Compact);
}

class TrafficNewsTest : public ScreenFixture
{
protected:
    // No test here measures the list's delays: they run four times faster.
    FastClock m_fastClock{0.25};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Requests that no test scripts get a no-data body instead of going unanswered.
        service().setFallback([](const StandinRequest &) { return StandinReply::json(kNoData); });
    }

    void TearDown() override
    {
        // Requests still on their way hold their screens; they end (and a failure shows) before
        // the window and the service go.
        std::weak_ptr<JgxwViewController> last = screen;
        screen.reset();
        host->navigation()->popToRootViewController(false);
        waitUntil([&] { return last.expired(); });
        ScreenFixture::TearDown();
    }

    void open(const QByteArray &firstPage)
    {
        service().reply(kFirstLoad, 200, firstPage);
        screen = push(std::make_shared<JgxwViewController>(), QStringLiteral("交管新闻"));
        ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing() && !screen->isLoadingMore(); }));
        // Forgets the first load so queries and waitForQuery see only requests made after the
        // screen settled.
        service().clearRequests();
    }

    void script(const QString &cursor, const QByteArray &body)
    {
        // The cursor is appended to the first-load query, so script("lid=481", ...) answers only
        // the target ending in posid=2&lid=481.
        service().reply(kFirstLoad + QLatin1Char('&') + cursor, 200, body);
    }

    QStringList queries()
    {
        QStringList seen;
        for (const StandinRequest &request : service().requestsTo(kContent))
            seen << QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1));
        return seen;
    }

    bool waitForQuery(const QString &query) { return waitUntil([&] { return queries().contains(query); }); }

    TableView *table() const { return screen->tableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }

    QString article(const QString &id) const { return url(QStringLiteral("/phone/vemo/show?catid=65&id=") + id); }

    std::shared_ptr<JgxwViewController> screen;
    ArticleListDriver list{[this] { return table(); }};
};

TEST_F(TrafficNewsTest, CursorsComeFromTheLatestPageAdded)
{
    open(newsPage(500, 20));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("交管新闻"));
    EXPECT_EQ(table()->rowHeight(), 90);
    EXPECT_EQ(table()->geometry(), QRect(0, 65, screen->view()->width(), screen->view()->height() - 60));
    EXPECT_EQ(list.rowTexts(0), (QStringList{u"新闻500"_s, u"2014-05-02"_s, u"摘要500"_s}));
    EXPECT_EQ(list.openRow(3), std::make_pair(QStringLiteral("新闻497"), article(u"497"_s)));

    // Load more asks from the last id shown: the first page ends at 481, so lid=481 brings ids 480
    // to 461.
    script(QStringLiteral("lid=481"), newsPage(480, 20));
    list.scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 40 && !screen->isLoadingMore(); }));
    EXPECT_EQ(list.openRow(39)->second, article(u"461"_s));

    SystemLog::Capture log;
    // The refresh cursor comes from the first article of the page added last, 480, not from the
    // top row, 500; the five-article reply then replaces all forty rows.
    script(QStringLiteral("cid=480"), newsPage(505, 5));
    list.pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=480")));
    EXPECT_FALSE(queries().contains(QStringLiteral("posid=2&cid=500")));
    ASSERT_TRUE(waitUntil([this] { return rows() == 5 && !screen->isRefreshing(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Top Link:") + url(QStringLiteral("/phone/vemo/content?posid=2&cid=480"))));
}

TEST_F(TrafficNewsTest, IdsAreSentAsIntegersAndAddressedAsReceived)
{
    // Ids arrive as strings: cursors use their integer value, 0042 as 42 and 0041abc as 41 from
    // its leading digits, while article addresses keep the strings unchanged.
    open(R"({"status":1,"news":[{"id":"0042","title":"零零四二"},{"id":"0041abc"}]})");
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(list.openRow(0), std::make_pair(QStringLiteral("零零四二"), article(u"0042"_s)));
    EXPECT_EQ(list.openRow(1)->second, article(u"0041abc"_s));
    list.scrollToEnd();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&lid=41")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isLoadingMore(); }));
    list.pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=42")));
}

TEST_F(TrafficNewsTest, RepliesWithoutNews)
{
    open(kNoData);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(list.rowTexts(0), (QStringList{u"无交管新闻"_s, u""_s, u""_s}));
    // The no-data row carries no article, so tapping it opens nothing.
    EXPECT_FALSE(list.openRow(0));
    list.pull();
    // With no article there is no id to start from, so the refresh cursor is cid=0.
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=0")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing(); }));
    // A refresh without data leaves no no-data row.
    EXPECT_EQ(rows(), 0);
    host->navigation()->popViewController(false);

    // A status 1 reply with an empty list shows no row, no alert and no running indicator.
    open(R"({"status":1,"news":[]})");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    EXPECT_FALSE(screen->tableHeaderView()->activityIndicator->isAnimating());
}

TEST_F(TrafficNewsTest, LoadMoreEndsForGoodAtEightyOneRows)
{
    // Sixty-one articles, ids 300 to 240; load more from lid=240 adds twenty for eighty-one rows,
    // after which load more is off and the footer's label shows.
    open(newsPage(300, 61));
    script(QStringLiteral("lid=240"), newsPage(239, 20));
    list.scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 81 && !screen->isLoadingMore(); }));
    EXPECT_FALSE(screen->canLoadMore());
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());
}

TEST_F(TrafficNewsTest, ScreenDestroyedMidRequest)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        StandinReply reply = StandinReply::json(newsPage(500, 20));
        reply.drop = fails;
        HeldReply held;
        service().handle(kFirstLoad, held.handler(reply));
        auto opened = push(std::make_shared<JgxwViewController>());
        std::weak_ptr<JgxwViewController> watched = opened;
        // The first load is held at the service, so the screen is popped and released while its
        // request is still open.
        ASSERT_TRUE(held.waitForArrivals(1));
        host->navigation()->popViewController(false);
        opened.reset();
        // The pending request still holds the screen after the test drops its own pointer.
        EXPECT_FALSE(watched.expired());
        held.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
        // Only the dropped transfer raises an alert, shown even though its screen is gone; it is
        // dismissed before the next round.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        service().clearRequests();
    }
}

} // namespace
