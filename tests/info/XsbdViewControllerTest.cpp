#include "info/XsbdViewController.h"

#include "common/CxckCustomCell.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/TableFooterView.h"
#include "common/TableHeaderView.h"
#include "common/WebPageViewController.h"
#include "platform/ActivityIndicator.h"
#include "platform/AlertView.h"
#include "platform/HttpClient.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// The bare path counts requests whatever their query; replies are registered for the full target,
// and the tests check each request's target against it.
const QString kHandbook = QStringLiteral("/phone/vemo/content");
const QString kHandbookTarget = QStringLiteral("/phone/vemo/content?catid=188&siteid=5");
const QByteArray kNoData = R"({"status":0})";

// A page of articles with the ids first, first + 1, ...
QByteArray page(int first, int count)
{
    QJsonArray news;
    // page(300, 7) yields ids 300 to 306, so its seventh row is titled 宝典306 and described as
    // 第306篇.
    for (int id = first; id < first + count; ++id) {
        news.append(QJsonObject{{"id", id},
                                {"title", QStringLiteral("宝典%1").arg(id)},
                                {"inputtime", QStringLiteral("2014-04-01")},
                                {"desc", QStringLiteral("第%1篇").arg(id)}});
    }
    return QJsonDocument(QJsonObject{{"status", 1}, {"news", news}}).toJson(QJsonDocument::Compact);
}

class HandbookTest : public ScreenFixture
{
protected:
    void releaseScreens() override
    {
        screen.reset();
    }

    // Registers one reply for every later request to the handbook target; a delay lets a test look
    // at the loading state before the reply arrives.
    void serve(const QByteArray &body, int delayMs = 0)
    {
        StandinReply reply = StandinReply::json(body);
        reply.delayMs = delayMs;
        serveInTurn({reply});
    }

    // Every load asks for the same page: its requests are answered in turn with the replies
    // given, the last one answering all that follow.
    void serveInTurn(QList<StandinReply> replies)
    {
        // The list sits in shared state the handler captures, so it outlives this call, and the
        // mutex keeps concurrent handler calls from taking the same reply twice.
        struct Turns
        {
            std::mutex mutex;
            QList<StandinReply> replies;
        };
        auto turns = std::make_shared<Turns>();
        turns->replies = std::move(replies);
        service().handle(kHandbookTarget, [turns](const StandinRequest &) {
            std::lock_guard lock(turns->mutex);
            // Given {a, b}, the first request gets a and every later one b, because the last reply
            // is never taken; callers must pass at least one reply.
            return turns->replies.size() > 1 ? turns->replies.takeFirst() : turns->replies.first();
        });
    }

    static StandinReply delayed(const QByteArray &body, int delayMs)
    {
        StandinReply reply = StandinReply::json(body);
        reply.delayMs = delayMs;
        return reply;
    }

    // Returns once the screen is on top, without waiting for its load, so a test can still see the
    // loading header.
    void open()
    {
        screen = std::make_shared<XsbdViewController>();
        screen->setTitle(QStringLiteral("新手宝典"));
        pushWithEmptyBackTitle(root.get(), screen);
        ASSERT_TRUE(waitUntil([this] { return UiDriver::topScreen() == screen; }));
    }

    void settle()
    {
        // The short spin lets the request posted by the last action start before the idle check,
        // which could otherwise pass at once.
        spinEventLoop(100);
        ASSERT_TRUE(waitUntil([this] {
            return HttpClient::instance().runningCount() == 0 && !screen->isRefreshing() && !screen->isLoadingMore();
        }));
    }

    void openWith(const QByteArray &body)
    {
        serve(body);
        open();
        // Waiting for the first request keeps settle from seeing an idle client before the load
        // begins; clearing afterwards makes requests() count only what the test does next.
        ASSERT_TRUE(waitUntil([this] { return requests() > 0; }));
        settle();
        service().clearRequests();
    }

    int requests() { return int(service().requestsTo(kHandbook).size()); }
    TableView *table() const { return screen->tableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }

    void pull()
    {
        // Starts from the top and drags to -60, above it, then releases: the refresh gesture.
        table()->setContentOffset(QPointF(0, 0));
        TableDriver driver;
        driver.dragTo(table(), -60);
        driver.release();
    }

    void scrollToEnd()
    {
        TableDriver driver;
        // Drags to the last screenful; qMax keeps the offset at least 1, so a list shorter than
        // the table still moves and asks for more.
        driver.dragTo(table(), qMax(1.0, table()->contentSize().height() - table()->height()));
        driver.release();
    }

    QStringList rowTexts(int row)
    {
        // Brings the row to the top first, since only rows on screen have cells; returns an empty
        // list when no CxckCustomCell is there.
        table()->setContentOffset(QPointF(0, table()->rectForRowAtIndexPath(IndexPath{0, row}).top()));
        spinEventLoop(10);
        auto *cell = qobject_cast<CxckCustomCell *>(table()->cellForRowAtIndexPath(IndexPath{0, row}));
        if (!cell)
            return {};
        return {cell->name(), cell->date(), cell->dec()};
    }

    // Taps a row; the page it opened (title and address), or nothing.
    std::optional<std::pair<QString, QString>> openRow(int row)
    {
        table()->tapRowAtIndexPath(IndexPath{0, row});
        auto article = std::dynamic_pointer_cast<WebPageViewController>(UiDriver::topScreen());
        if (!article)
            return std::nullopt;
        std::pair<QString, QString> opened{article->title(), article->url()};
        host->navigation()->popViewController(false);
        return opened;
    }

    std::shared_ptr<XsbdViewController> screen;
};

TEST_F(HandbookTest, OpensLoadingAndRowsOpenTheirArticles)
{
    // The 300 ms delay keeps the first load running while the header's text and spinner are
    // checked.
    serve(page(300, 7), 300);
    open();
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(screen->tableHeaderView()->title->text(), QStringLiteral("Loading..."));
    EXPECT_TRUE(screen->tableHeaderView()->activityIndicator->isAnimating());
    ASSERT_TRUE(waitUntil([this] { return rows() == 7 && !screen->isRefreshing(); }));
    settle();
    ASSERT_FALSE(service().requestsTo(kHandbook).isEmpty());
    for (const StandinRequest &request : service().requestsTo(kHandbook))
        EXPECT_EQ(request.target, kHandbookTarget.toUtf8());
    EXPECT_EQ(table()->rowHeight(), 90);
    EXPECT_EQ(table()->geometry(), QRect(0, 60, screen->view()->width(), screen->view()->height() - 20));
    EXPECT_EQ(rowTexts(0), (QStringList{"宝典300", "2014-04-01", "第300篇"}));
    // Row 6 holds id 306; its page is titled like the row and addressed by category 188 and that
    // id.
    EXPECT_EQ(openRow(6), std::make_pair(QStringLiteral("宝典306"), url(QStringLiteral("/phone/vemo/show?catid=188&id=306"))));
    EXPECT_FALSE(table()->indexPathForSelectedRow().has_value());
}

TEST_F(HandbookTest, EveryLoadAsksForTheSamePageAndReplacesTheList)
{
    openWith(page(300, 30));
    EXPECT_EQ(rows(), 30);
    serve(page(400, 30));
    scrollToEnd();
    // The same number of rows again, not sixty; load more stays possible.
    ASSERT_TRUE(waitUntil([this] { return requests() > 0 && rows() == 30 && rowTexts(0).value(0) == QStringLiteral("宝典400"); }));
    settle();
    EXPECT_EQ(rows(), 30);
    EXPECT_TRUE(screen->canLoadMore());
    EXPECT_FALSE(screen->tableFooterView()->infoLabel->isVisible());

    serve(page(500, 9));
    pull();
    ASSERT_TRUE(waitUntil([this] { return rows() == 9; }));
    settle();
    for (const StandinRequest &request : service().requestsTo(kHandbook))
        EXPECT_EQ(request.target, kHandbookTarget.toUtf8());
}

TEST_F(HandbookTest, APageOfOneHundredAndOneEndsLoadMoreForGood)
{
    openWith(page(1000, 101));
    scrollToEnd();
    // The load more is answered by the same 101-row reply openWith registered, and that is what
    // turns canLoadMore off and shows the footer's label.
    ASSERT_TRUE(waitUntil([this] { return !screen->canLoadMore(); }));
    settle();
    EXPECT_EQ(rows(), 101);
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());

    // A shorter page after a pull does not bring it back.
    serve(page(1000, 3));
    pull();
    ASSERT_TRUE(waitUntil([this] { return rows() == 3; }));
    settle();
    service().clearRequests();
    scrollToEnd();
    // Gives a load more 1.3 s to be sent; no request means the pull did not turn it back on.
    spinEventLoop(1300);
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());
}

TEST_F(HandbookTest, RepliesWithoutDataShowTheirRowOnFirstLoadAndPullOnly)
{
    // The first load, then every load more (a short list asks for more on any scroll), slowly.
    serveInTurn({StandinReply::json(kNoData), delayed(kNoData, 2500)});
    open();
    ASSERT_TRUE(waitUntil([this] { return rows() == 1 && !screen->isRefreshing(); }));
    EXPECT_EQ(rowTexts(0), (QStringList{"无新手宝典信息", "", ""}));
    EXPECT_FALSE(openRow(0));
    // A load more without data leaves nothing at all.
    scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 0 && !screen->isLoadingMore(); }));
    settle();

    // A 500 page counts as no data too; each round re-registers the turns so the pull takes the
    // fast reply and any load more its drag starts takes the slow one.
    for (const QByteArray &noData : {kNoData, QByteArray("<html>500</html>")}) {
        SCOPED_TRACE(noData.constData());
        serveInTurn({StandinReply::json(noData), delayed(kNoData, 2500)});
        pull();
        ASSERT_TRUE(waitUntil([this] { return rows() == 1 && !screen->isRefreshing(); }));
        EXPECT_EQ(rowTexts(0).value(0), QStringLiteral("无新手宝典信息"));
        settle();
    }
}

TEST_F(HandbookTest, DataWithoutArticlesEmptiesTheListQuietly)
{
    // An empty news array, and entries missing an id or a title, both end with no rows, no alert
    // and no spinner.
    for (const QByteArray &body : {QByteArray(R"({"status":1,"news":[]})"),
                                   QByteArray(R"({"status":1,"news":[{"title":"没有id"},{"id":3}]})")}) {
        SCOPED_TRACE(body.constData());
        openWith(body);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        EXPECT_FALSE(screen->tableHeaderView()->activityIndicator->isAnimating());
        host->navigation()->popViewController(false);
    }
}

TEST_F(HandbookTest, ALeftHandbookIsHeldUntilItsReplyAndAFailureStillShows)
{
    // Each round leaves the screen while its 1.5 s reply is pending; the second round drops that
    // reply so the request fails.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        StandinReply late = StandinReply::json(page(300, 3));
        late.delayMs = 1500;
        late.drop = fails;
        serveInTurn({late});
        open();
        ASSERT_TRUE(waitUntil([this] { return requests() > 0; }));
        std::weak_ptr<XsbdViewController> left = screen;
        host->navigation()->popViewController(false);
        screen.reset();
        // Only the pending request still holds the screen here; it is released once the reply or
        // the failure has been handled, and a failure still raises its alert.
        EXPECT_FALSE(left.expired());
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }));
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        if (fails)
            EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        service().clearRequests();
    }
}

} // namespace
