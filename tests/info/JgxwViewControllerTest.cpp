#include "info/JgxwViewController.h"

#include "common/CxckCustomCell.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/TableFooterView.h"
#include "common/TableHeaderView.h"
#include "common/WebPageViewController.h"
#include "platform/ActivityIndicator.h"
#include "platform/AlertView.h"
#include "platform/NavigationController.h"
#include "platform/SystemLog.h"
#include "platform/TableView.h"
#include "support/ScreenHost.h"
#include "support/ServiceFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

const QString kContent = QStringLiteral("/phone/vemo/content");
const QString kFirstLoad = QStringLiteral("/phone/vemo/content?posid=2");
// Status 0 is the reply without news; it serves both as the fallback and as a scripted first page.
const QByteArray kNoData = R"({"status":0})";

// Builds news ids counting down from first, count of them, newest first. For example,
// newsPage(500, 20) holds ids 500 down to 481, each with a matching title and summary.
QByteArray newsPage(int first, int count)
{
    QJsonArray news;
    for (int id = first; id > first - count; --id) {
        news.append(QJsonObject{{"id", id},
                                {"title", QStringLiteral("新闻%1").arg(id)},
                                {"inputtime", QStringLiteral("2014-05-02")},
                                {"desc", QStringLiteral("摘要%1").arg(id)}});
    }
    return QJsonDocument(QJsonObject{{"status", 1}, {"news", news}}).toJson(QJsonDocument::Compact);
}

class TrafficNewsTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service().setFallback([](const StandinRequest &) { return StandinReply::json(kNoData); });
        root = std::make_shared<Screen>();
        host = std::make_unique<ScreenHost>(root);
    }

    void TearDown() override
    {
        // Requests still on their way hold their screens; they end before the service goes.
        std::weak_ptr<JgxwViewController> last = screen;
        screen.reset();
        host.reset();
        root.reset();
        // The weak pointer expires only once every pending request has released the screen; the
        // wait's result is not asserted.
        waitUntil([&] { return last.expired(); });
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        ServiceFixture::TearDown();
    }

    // Scripts the first page before the screen is made, since the screen requests it on opening.
    // Clearing requests afterwards leaves queries() only the requests that follow.
    void open(const QByteArray &firstPage)
    {
        service().reply(kFirstLoad, 200, firstPage);
        screen = std::make_shared<JgxwViewController>();
        screen->setTitle(QStringLiteral("交管新闻"));
        pushWithEmptyBackTitle(root.get(), screen);
        ASSERT_TRUE(waitUntil([this] { return UiDriver::topScreen() == screen; }));
        ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing() && !screen->isLoadingMore(); }));
        service().clearRequests();
    }

    void script(const QString &cursor, const QByteArray &body)
    {
        // The cursor goes after an ampersand, so "lid=481" scripts the target ending in
        // posid=2&lid=481.
        service().reply(kFirstLoad + QLatin1Char('&') + cursor, 200, body);
    }

    QStringList queries()
    {
        QStringList list;
        for (const StandinRequest &request : service().requestsTo(kContent))
            list << QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1));
        return list;
    }

    bool waitForQuery(const QString &query) { return waitUntil([&] { return queries().contains(query); }); }

    TableView *table() const { return screen->tableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }

    void pull()
    {
        // Starts from the top so that the drag 60 above it acts as a pull to refresh.
        table()->setContentOffset(QPointF(0, 0));
        TableDriver driver;
        driver.dragTo(table(), -60);
        driver.release();
    }

    void scrollToEnd()
    {
        TableDriver driver;
        // Drags to the bottom offset, using at least 1 so that a list shorter than the table still
        // moves.
        driver.dragTo(table(), qMax(1.0, table()->contentSize().height() - table()->height()));
        driver.release();
    }

    std::optional<std::pair<QString, QString>> openRow(int row)
    {
        // Pops the opened page again so the next call starts from the list. Returns nullopt when
        // no web page came up.
        table()->tapRowAtIndexPath(IndexPath{0, row});
        auto page = std::dynamic_pointer_cast<WebPageViewController>(UiDriver::topScreen());
        if (!page)
            return std::nullopt;
        std::pair<QString, QString> opened{page->title(), page->url()};
        host->navigation()->popViewController(false);
        return opened;
    }

    QStringList rowTexts(int row)
    {
        // Scrolls the row to the top so it gets a cell, then lets the table lay out before reading
        // its texts.
        table()->setContentOffset(QPointF(0, table()->rectForRowAtIndexPath(IndexPath{0, row}).top()));
        spinEventLoop(10);
        auto *cell = qobject_cast<CxckCustomCell *>(table()->cellForRowAtIndexPath(IndexPath{0, row}));
        return cell ? QStringList{cell->name(), cell->date(), cell->dec()} : QStringList{};
    }

    // Articles are addressed with catid=65 and the id exactly as given.
    QString article(const QString &id) const { return url(QStringLiteral("/phone/vemo/show?catid=65&id=") + id); }

    std::shared_ptr<Screen> root;
    std::unique_ptr<ScreenHost> host;
    std::shared_ptr<JgxwViewController> screen;
};

TEST_F(TrafficNewsTest, CursorsComeFromTheLatestPageAdded)
{
    // Twenty rows hold ids 500 to 481, so row 3 is id 497.
    open(newsPage(500, 20));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("交管新闻"));
    EXPECT_EQ(table()->rowHeight(), 90);
    EXPECT_EQ(table()->geometry(), QRect(0, 65, screen->view()->width(), screen->view()->height() - 60));
    EXPECT_EQ(rowTexts(0), (QStringList{"新闻500", "2014-05-02", "摘要500"}));
    EXPECT_EQ(openRow(3), std::make_pair(QStringLiteral("新闻497"), article("497")));

    // Load more sends the oldest id shown, 481, as lid. The reply adds ids 480 to 461, so row 39
    // is id 461.
    script(QStringLiteral("lid=481"), newsPage(480, 20));
    scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 40 && !screen->isLoadingMore(); }));
    EXPECT_EQ(openRow(39)->second, article("461"));

    SystemLog::Capture log;
    // Refresh must send cid=480, the newest id of the page added last, not 500 at the top of the
    // list. The five-row reply then replaces all forty rows.
    script(QStringLiteral("cid=480"), newsPage(505, 5));
    pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=480")));
    EXPECT_FALSE(queries().contains(QStringLiteral("posid=2&cid=500")));
    ASSERT_TRUE(waitUntil([this] { return rows() == 5 && !screen->isRefreshing(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Top Link:") + url(QStringLiteral("/phone/vemo/content?posid=2&cid=480"))));
}

TEST_F(TrafficNewsTest, IdsAreSentAsIntegersAndAddressedAsReceived)
{
    // Ids arrive as strings. Cursors use their integer value ("0042" becomes 42, "0041abc" becomes
    // 41), while article addresses keep the text unchanged.
    open(R"({"status":1,"news":[{"id":"0042","title":"零零四二"},{"id":"0041abc"}]})");
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(openRow(0), std::make_pair(QStringLiteral("零零四二"), article("0042")));
    EXPECT_EQ(openRow(1)->second, article("0041abc"));
    scrollToEnd();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&lid=41")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isLoadingMore(); }));
    pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=42")));
}

TEST_F(TrafficNewsTest, RepliesWithoutNews)
{
    open(kNoData);
    // Status 0 shows a single placeholder row, and that row opens no page.
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(rowTexts(0), (QStringList{"无交管新闻", "", ""}));
    EXPECT_FALSE(openRow(0));
    pull();
    // With no ids to work from, the refresh cursor is cid=0.
    ASSERT_TRUE(waitForQuery(QStringLiteral("posid=2&cid=0")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing(); }));
    // A refresh without data leaves no no-data row.
    EXPECT_EQ(rows(), 0);
    host->navigation()->popViewController(false);

    // An empty news array gives no rows and no alert, and the header's spinner is stopped.
    open(R"({"status":1,"news":[]})");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    EXPECT_FALSE(screen->tableHeaderView()->activityIndicator->isAnimating());
}

TEST_F(TrafficNewsTest, LoadMoreEndsForGoodAtEightyOneRows)
{
    // The first page holds 61 rows, ids 300 to 240, so load more asks for lid=240. Twenty more
    // rows make 81, after which loading more is off and the footer label shows.
    open(newsPage(300, 61));
    script(QStringLiteral("lid=240"), newsPage(239, 20));
    scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 81 && !screen->isLoadingMore(); }));
    EXPECT_FALSE(screen->canLoadMore());
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());
}

TEST_F(TrafficNewsTest, ScreenDestroyedMidRequest)
{
    // Runs once with a reply that arrives after 500 ms and once with a reply that is dropped.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        StandinReply reply = StandinReply::json(newsPage(500, 20));
        reply.delayMs = 500;
        reply.drop = fails;
        service().reply(kFirstLoad, reply);
        auto opened = std::make_shared<JgxwViewController>();
        std::weak_ptr<JgxwViewController> watched = opened;
        pushWithEmptyBackTitle(root.get(), opened);
        ASSERT_TRUE(waitUntil([this] { return !service().requestsTo(kContent).isEmpty(); }));
        host->navigation()->popViewController(false);
        opened.reset();
        // After the pop and reset, the screen still lives, held by its pending request. It goes
        // once the request ends, and only the dropped reply leaves an alert.
        EXPECT_FALSE(watched.expired());
        ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        // Cleared so that the next round's wait sees only its own request.
        service().clearRequests();
    }
}

} // namespace
