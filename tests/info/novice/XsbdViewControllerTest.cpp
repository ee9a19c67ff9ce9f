/*
 * Checks the handbook list screen, whose requests all go to one fixed target, so a refresh, pull
 * or load more replaces the list rather than adding to it. serve answers every request with one
 * body. serveFirstThenHold answers only the first at once and holds the rest, so a test can see
 * the first result before releasing the load more that a short list asks for on any scroll. settle
 * waits for replies, scrolling and the header's unpinning to end. openWith combines serve, open
 * and settle and then clears the recorded requests.
 */
#include "info/novice/XsbdViewController.h"

#include "info/ArticleListDriver.h"

#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "support/ScreenFixture.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

const QString kHandbook = QStringLiteral("/phone/vemo/content");
const QString kHandbookTarget = QStringLiteral("/phone/vemo/content?catid=188&siteid=5");
const QByteArray kNoData = R"({"status":0})";

// A page of articles with the ids first, first + 1, ...
QByteArray page(int first, int count)
{
    // Ids count upward from first, so page(300, 7) holds ids 300 to 306.
    QJsonArray news;
    for (int id = first; id < first + count; ++id) {
        news.append(QJsonObject{{u"id"_s, id},
                                {u"title"_s, QStringLiteral("宝典%1").arg(id)},
                                {u"inputtime"_s, QStringLiteral("2014-04-01")},
                                {u"desc"_s, QStringLiteral("第%1篇").arg(id)}});
    }
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"news"_s, news}}).toJson(QJsonDocument::Compact);
}

class HandbookTest : public ScreenFixture
{
protected:
    // No test here measures the list's delays: they run four times faster.
    FastClock m_fastClock{0.25};

    void releaseScreens() override
    {
        screen.reset();
    }

    // Every load asks for the same page: every request is answered with the body.
    void serve(const QByteArray &body)
    {
        service().reply(kHandbookTarget, StandinReply::json(body));
    }

    // The first request is answered at once with the body; every later one (the load more a
    // short list asks for on any scroll) is held until the test lets it go.
    void serveFirstThenHold(const QByteArray &first, HeldReply &held)
    {
        // The counter is shared by every copy of the handler; fetch_add returns the earlier value,
        // so only the call that sees 0 gets the first body and every later one goes to the held
        // handler.
        auto answered = std::make_shared<std::atomic<int>>(0);
        service().handle(kHandbookTarget, [answered, first, later = held.handler(StandinReply::json(kNoData))](
                                              const StandinRequest &request) {
            return answered->fetch_add(1) == 0 ? StandinReply::json(first) : later(request);
        });
    }

    void open()
    {
        screen = push(std::make_shared<XsbdViewController>(), QStringLiteral("新手宝典"));
    }

    // Lets replies, the unpinning and the load more a short list then asks for run out.
    void settle()
    {
        ASSERT_TRUE(waitUntil([this] {
            // A top inset of 0 means the header is no longer pinned open after a pull.
            return nothingPending() && list.atRest() && table()->contentInset().top() == 0 && !screen->isRefreshing()
                && !screen->isLoadingMore();
        }));
    }

    void openWith(const QByteArray &body)
    {
        serve(body);
        open();
        // Waiting for a request first makes sure the load has started before settle looks for its
        // end.
        ASSERT_TRUE(waitUntil([this] { return requests() > 0; }));
        settle();
        service().clearRequests();
    }

    int requests() { return int(service().requestsTo(kHandbook).size()); }
    TableView *table() const { return screen->tableView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }

    ArticleListDriver list{[this] { return table(); }};
    std::shared_ptr<XsbdViewController> screen;
};

TEST_F(HandbookTest, OpensLoadingAndRowsOpenTheirArticles)
{
    HeldReply held;
    service().handle(kHandbookTarget, held.handler(StandinReply::json(page(300, 7))));
    open();
    // The first request is still held, so the header shows its loading title and a running
    // indicator.
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(screen->tableHeaderView()->title->text(), QStringLiteral("Loading..."));
    EXPECT_TRUE(screen->tableHeaderView()->activityIndicator->isAnimating());
    ASSERT_TRUE(held.waitForArrivals(1));
    held.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rows() == 7 && !screen->isRefreshing(); }));
    settle();
    ASSERT_FALSE(service().requestsTo(kHandbook).isEmpty());
    // Every request, including any load more the short list asked for, used the one fixed target.
    for (const StandinRequest &request : service().requestsTo(kHandbook))
        EXPECT_EQ(request.target, kHandbookTarget.toUtf8());
    EXPECT_EQ(table()->rowHeight(), 90);
    EXPECT_EQ(table()->geometry(), QRect(0, 60, screen->view()->width(), screen->view()->height() - 20));
    EXPECT_EQ(list.rowTexts(0), (QStringList{u"宝典300"_s, u"2014-04-01"_s, u"第300篇"_s}));
    // An article's address uses catid 188 and the row's id, here 306 for the seventh row.
    EXPECT_EQ(list.openRow(6), std::make_pair(QStringLiteral("宝典306"), url(QStringLiteral("/phone/vemo/show?catid=188&id=306"))));
    // Opening a row leaves no row selected.
    EXPECT_FALSE(table()->indexPathForSelectedRow().has_value());
}

TEST_F(HandbookTest, EveryLoadAsksForTheSamePageAndReplacesTheList)
{
    openWith(page(300, 30));
    EXPECT_EQ(rows(), 30);
    serve(page(400, 30));
    // Load more fetches the same target again and swaps in its thirty rows.
    list.scrollToEnd();
    // The same number of rows again, not sixty; load more stays possible.
    ASSERT_TRUE(waitUntil([this] { return requests() > 0 && rows() == 30 && list.rowTexts(0).value(0) == QStringLiteral("宝典400"); }));
    settle();
    EXPECT_EQ(rows(), 30);
    EXPECT_TRUE(screen->canLoadMore());
    EXPECT_FALSE(screen->tableFooterView()->infoLabel->isVisible());

    serve(page(500, 9));
    list.pull();
    ASSERT_TRUE(waitUntil([this] { return rows() == 9; }));
    settle();
    for (const StandinRequest &request : service().requestsTo(kHandbook))
        EXPECT_EQ(request.target, kHandbookTarget.toUtf8());
}

TEST_F(HandbookTest, APageOfOneHundredAndOneEndsLoadMoreForGood)
{
    openWith(page(1000, 101));
    list.scrollToEnd();
    // With one hundred and one rows, a scroll to the end turns load more off.
    ASSERT_TRUE(waitUntil([this] { return !screen->canLoadMore(); }));
    settle();
    EXPECT_EQ(rows(), 101);
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());

    // A shorter page after a pull does not bring it back.
    serve(page(1000, 3));
    list.pull();
    ASSERT_TRUE(waitUntil([this] { return rows() == 3; }));
    settle();
    service().clearRequests();
    list.scrollToEnd();
    // A load more would be a delayed call, then a request, pending until it ended.
    ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest(); }));
    // No request was made, so load more stayed off after the pull.
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(screen->tableFooterView()->infoLabel->isVisible());
}

TEST_F(HandbookTest, RepliesWithoutDataShowTheirRowOnFirstLoadAndPullOnly)
{
    // The first load, then every load more (a short list asks for more on any scroll), held.
    auto held = std::make_unique<HeldReply>();
    serveFirstThenHold(kNoData, *held);
    open();
    ASSERT_TRUE(waitUntil([this] { return rows() == 1 && !screen->isRefreshing(); }));
    EXPECT_EQ(list.rowTexts(0), (QStringList{u"无新手宝典信息"_s, u""_s, u""_s}));
    EXPECT_FALSE(list.openRow(0));
    // A load more without data leaves nothing at all.
    list.scrollToEnd();
    // The held load more now gets its no-data body, which empties the list instead of showing the
    // no-data row.
    held->releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rows() == 0 && !screen->isLoadingMore(); }));
    settle();

    // A status 0 body and a body that is not JSON both count as no data on a pull.
    for (const QByteArray &noData : {kNoData, QByteArray("<html>500</html>")}) {
        SCOPED_TRACE(noData.constData());
        // A new HeldReply and handler each round, so the pull is again the first call and is
        // answered at once.
        held = std::make_unique<HeldReply>();
        serveFirstThenHold(noData, *held);
        list.pull();
        ASSERT_TRUE(waitUntil([this] { return rows() == 1 && !screen->isRefreshing(); }));
        EXPECT_EQ(list.rowTexts(0).value(0), QStringLiteral("无新手宝典信息"));
        held->releaseAll();
        settle();
    }
}

TEST_F(HandbookTest, DataWithoutArticlesEmptiesTheListQuietly)
{
    // An empty news list, or entries where one lacks an id and the other has only an id, both
    // leave the list empty.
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
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        StandinReply late = StandinReply::json(page(300, 3));
        late.drop = fails;
        HeldReply held;
        service().handle(kHandbookTarget, held.handler(late));
        open();
        ASSERT_TRUE(held.waitForArrivals(1));
        std::weak_ptr<XsbdViewController> left = screen;
        host->navigation()->popViewController(false);
        // The pending request keeps the popped screen alive after the test's pointer is reset.
        screen.reset();
        EXPECT_FALSE(left.expired());
        held.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }));
        // Only the dropped transfer raises the alert, after its screen has already left.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        if (fails && UiDriver::visibleAlert()) {
            EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
        }
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        service().clearRequests();
    }
}

} // namespace
