/*
 * Drives the travel reference list through a scripted content service. The first load goes to
 * catid=65&city=130 behind a pinned "Loading..." header. A pull to 48 points or more refreshes
 * with cid set to the first id of the latest page added. Scrolling to the end loads more with lid
 * set to that page's last id. Tests also cover the 81-row cap on load more, no-data and odd
 * replies, failures that keep the header pinned until a city reply, the fading city panel, and
 * requests that outlive a popped screen. FastClock runs all delays at quarter speed, and tests
 * that time a delay open a RealTime clock of their own.
 */
#include "info/travel/CxckTableViewController.h"

#include "info/ArticleListDriver.h"

#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "common/ui/WebPageViewController.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/lists/TableView.h"
#include "platform/views/ViewStyle.h"
#include "platform/navigation/Window.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kContent = QStringLiteral("/phone/vemo/content");
// Full path and query of every first load for this screen's default city.
const QString kFirstLoad = QStringLiteral("/phone/vemo/content?catid=65&city=130");

// inputtime is shown unparsed, so id 120 gives the row time "2014-05-120".
QJsonObject newsEntry(int id)
{
    return QJsonObject{{u"id"_s, id},
                       {u"title"_s, QStringLiteral("标题%1").arg(id)},
                       {u"inputtime"_s, QStringLiteral("2014-05-%1").arg(id)},
                       {u"desc"_s, QStringLiteral("描述%1").arg(id)}};
}

// A page of entries with the ids first, first - 1, ... (newest first, as the service sends them).
QByteArray newsPage(int first, int count)
{
    QJsonArray news;
    // newsPage(120, 20) gives ids 120 down to 101.
    for (int id = first; id > first - count; --id)
        news.append(newsEntry(id));
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"news"_s, news}}).toJson(QJsonDocument::Compact);
}

const QByteArray kNoData = R"({"status":0})";

class TravelReferenceTest : public ScreenFixture
{
protected:
    // Timings no test here measures run four times faster; a test that measures one runs at
    // its own RealTime.
    FastClock m_fastClock{0.25};
    // Factor for a nested FastClock that puts one timing back to real speed while it lives.
    static constexpr double RealTime = 1.0;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Whatever is not scripted has no data (a short list asks for more on every scroll).
        service().setFallback([](const StandinRequest &) { return StandinReply::json(kNoData); });
    }

    void releaseScreens() override
    {
        screen.reset();
    }

    // Opens the travel reference the way the home menu does.
    std::shared_ptr<CxckTableViewController> open()
    {
        screen = push(std::make_shared<CxckTableViewController>(), QStringLiteral("出行参考"));
        return screen;
    }

    // Opens the screen and waits until the first page has been shown.
    void openWithFirstPage(const QByteArray &body)
    {
        // Scripted before open because the first request goes out shortly after the push.
        service().reply(kFirstLoad, 200, body);
        open();
        // An empty list being pinned scrolls, and a short list asks for more on every scroll.
        ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing() && !screen->isLoadingMore(); }));
        // Clearing here means queries() then shows only the requests a test provokes itself.
        service().clearRequests();
    }

    void script(const QString &query, const QByteArray &body)
    {
        service().reply(target(query), StandinReply::json(body));
    }

    // Every query of this screen starts with catid=65&city=130; tests pass only the cursor part.
    static QString target(const QString &query) { return QStringLiteral("/phone/vemo/content?catid=65&city=130&") + query; }

    QStringList queries() { return queriesTo(kContent); }
    bool waitForQuery(const QString &query) { return waitForQueryTo(kContent, query); }

    TableView *table() const { return screen->tableView(); }
    TableHeaderView *header() const { return screen->tableHeaderView(); }
    int rows() const { return table()->numberOfRowsInSection(0); }

    QString article(const QString &id) const
    {
        // The address a row opens: the show path with catid 65 and the entry's id exactly as the
        // reply gave it.
        return url(QStringLiteral("/phone/vemo/show?catid=65&id=") + id);
    }

    std::shared_ptr<CxckTableViewController> screen;
    ArticleListDriver list{[this] { return table(); }};
};

TEST_F(TravelReferenceTest, OpensLoadingAndFillsFromTheFirstPage)
{
    // Real-time clock so that the wait before the first request can be measured as it is: at least
    // 90 ms.
    FastClock firstLoadDelay(RealTime);
    HeldReply firstPage;
    service().handle(kFirstLoad, firstPage.handler(StandinReply::json(newsPage(120, 20))));
    QElapsedTimer clock;
    clock.start();
    open();
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("出行参考"));
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("城市"));
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
    EXPECT_TRUE(header()->activityIndicator->isAnimating());
    EXPECT_TRUE(header()->title->isVisible());
    // The pinned header comes into view above the first row while the first page loads.
    EXPECT_TRUE(waitUntil([this] { return table()->contentOffset().y() == -48; }));

    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130")));
    // The first request does not leave at once but after a delay of at least 90 ms.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_EQ(queries().first(), QStringLiteral("catid=65&city=130"));
    firstPage.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rows() == 20 && !screen->isRefreshing(); }));
    EXPECT_FALSE(header()->activityIndicator->isAnimating());
    EXPECT_EQ(list.rowTexts(0), (QStringList{u"标题120"_s, u"2014-05-120"_s, u"描述120"_s}));
    EXPECT_EQ(table()->rowHeight(), 90);
    EXPECT_EQ(table()->geometry(), QRect(0, 65, screen->view()->width(), screen->view()->height() - 60));
    EXPECT_TRUE(waitUntil([this] { return table()->contentInset().top() == 0; }));
}

TEST_F(TravelReferenceTest, OpeningSendsExactlyOneRequestEvenWhenTheFirstReplyIsSlow)
{
    // A short first page: were showing the pinned header taken for a scroll, it would load more.
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        HeldReply firstPage;
        service().handle(kFirstLoad, firstPage.handler(StandinReply::json(newsPage(120, 3))));
        if (!slow)
            firstPage.releaseAll();
        open();
        if (slow) {
            // The reply comes only once the pinned header is in view.
            ASSERT_TRUE(waitUntil([this] { return table()->contentOffset().y() == -48; }));
            ASSERT_TRUE(firstPage.waitForArrivals(1));
            firstPage.releaseAll();
        }
        ASSERT_TRUE(waitUntil([this] { return rows() == 3 && !screen->isRefreshing(); }, 8000));
        ASSERT_TRUE(waitUntil([this] { return table()->contentInset().top() == 0; }));
        ASSERT_TRUE(waitUntilNothingPending());
        // Exactly one request in either round: the first load.
        EXPECT_EQ(queries(), QStringList({QStringLiteral("catid=65&city=130")}));
        host->navigation()->popViewController(false);
        screen.reset();
        ASSERT_TRUE(waitUntilNothingPending());
        service().clearRequests();
    }
}

bool browserEngineMapped()
{
    // Reads this process's memory map and looks for the WebEngine library name. It gives false
    // when the map cannot be opened.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

TEST_F(TravelReferenceTest, OpeningItMapsNoBrowserEngine)
{
    // ctest runs each case in a process of its own; a whole-binary run may have loaded it before.
    if (browserEngineMapped())
        GTEST_SKIP() << "an earlier case of this process loaded the browser engine";
    openWithFirstPage(newsPage(120, 2));
    EXPECT_FALSE(browserEngineMapped()) << "the list's interface files loaded the browser engine";
}

TEST_F(TravelReferenceTest, TheListShowsLightGreyBelowItsLastRow)
{
    openWithFirstPage(newsPage(120, 2));
    ASSERT_TRUE(waitUntil([this] { return table()->contentInset().top() == 0; }));
    // The slide in draws a snapshot over the list until it has played out.
    ASSERT_TRUE(waitForTransition());
    const QImage shown = host->window()->grab().toImage();
    // 150 points below the two 90-point rows, so on empty table space.
    const QPoint belowRows = table()->mapTo(host->window(), QPoint(table()->width() / 2, 2 * 90 + 150));
    ASSERT_TRUE(shown.rect().contains(belowRows));
    EXPECT_EQ(QColor(shown.pixel(belowRows)), QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3).toRgb());
}

TEST_F(TravelReferenceTest, ReleaseAtTheThresholdRefreshesAfterHalfASecond)
{
    struct Case
    {
        double release;
        const char *headerWhilePulled;
        bool refreshes;
    };
    // Past 48 points the header reads "Release to refresh...". At exactly 48 it still reads "Pull
    // down" yet a release refreshes. At 47 a release does nothing.
    const Case cases[] = {
        {-49, "Release to refresh...", true},
        {-48, "Pull down to refresh...", true},
        {-47, "Pull down to refresh...", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.release);
        openWithFirstPage(newsPage(120, 20));
        FastClock refreshDelay(RealTime);
        script(QStringLiteral("cid=120"), newsPage(125, 5));

        TableDriver driver;
        driver.dragTo(table(), c.release);
        EXPECT_EQ(header()->title->text(), QString::fromUtf8(c.headerWhilePulled));
        QElapsedTimer clock;
        clock.start();
        driver.release();
        EXPECT_EQ(screen->isRefreshing(), c.refreshes);
        if (!c.refreshes) {
            // A refresh would be a delayed call, then a request: pending until it ended.
            ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest(); }));
            EXPECT_FALSE(queries().contains(QStringLiteral("catid=65&city=130&cid=120")));
        } else {
            EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
            // A second pull while refreshing changes nothing.
            list.dragTo(-90);
            EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
            ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&cid=120")));
            // The refresh request follows the release by at least 450 ms of real time.
            EXPECT_GE(clock.elapsed(), 450);
            ASSERT_TRUE(waitUntil([this] { return rows() == 5; }));
            EXPECT_EQ(queries().count(QStringLiteral("catid=65&city=130&cid=120")), 1);
            EXPECT_EQ(list.rowTexts(0).value(0), QStringLiteral("标题125"));
        }
        host->navigation()->popViewController(false);
        service().clearRequests();
    }
}

TEST_F(TravelReferenceTest, CursorsComeFromTheLatestPageAdded)
{
    openWithFirstPage(newsPage(120, 20));
    FastClock loadMoreDelay(RealTime);
    // The first page ends at 101, so the load more sends lid=101. It leaves at least 950 ms after
    // the scroll.
    script(QStringLiteral("lid=101"), newsPage(100, 20));
    QElapsedTimer clock;
    clock.start();
    list.scrollToEnd();
    EXPECT_TRUE(screen->isLoadingMore());
    EXPECT_TRUE(screen->tableFooterView()->activityIndicator->isAnimating());
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&lid=101")));
    EXPECT_GE(clock.elapsed(), 950);
    ASSERT_TRUE(waitUntil([this] { return rows() == 40 && !screen->isLoadingMore(); }));
    EXPECT_FALSE(screen->tableFooterView()->activityIndicator->isAnimating());
    EXPECT_FALSE(screen->tableFooterView()->infoLabel->isVisible());

    // The appended page, not the top row, gives the next refresh its id.
    table()->setContentOffset(QPointF(0, 0));
    list.dragTo(-60);
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&cid=100")));
    EXPECT_FALSE(queries().contains(QStringLiteral("catid=65&city=130&cid=120")));
}

TEST_F(TravelReferenceTest, RepliesWithoutData)
{
    // No data: status 0, no status, a non-JSON body and a top-level array. Each first load shows
    // only the placeholder row.
    const QByteArray bodies[] = {kNoData, R"({"news":[{"id":1}]})", "<html>500</html>", R"([1,2])"};
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.constData());
        // First load: the single no-data row, which opens nothing.
        openWithFirstPage(body);
        ASSERT_EQ(rows(), 1);
        EXPECT_EQ(list.rowTexts(0), (QStringList{u"无出行信息"_s, u""_s, u""_s}));
        // The placeholder row opens nothing and leaves no row selected.
        EXPECT_FALSE(list.openRow(0));
        EXPECT_FALSE(table()->indexPathForSelectedRow().has_value());
        host->navigation()->popViewController(false);
    }

    // Load more without data leaves the list; refresh without data empties it.
    openWithFirstPage(newsPage(120, 20));
    script(QStringLiteral("lid=101"), kNoData);
    list.scrollToEnd();
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&lid=101")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isLoadingMore(); }));
    // A load more without data keeps all 20 rows and leaves load more on.
    EXPECT_EQ(rows(), 20);
    EXPECT_TRUE(screen->canLoadMore());

    table()->setContentOffset(QPointF(0, 0));
    script(QStringLiteral("cid=120"), kNoData);
    list.dragTo(-60);
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&cid=120")));
    ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing(); }));
    // A refresh without data leaves no rows at all, not even the placeholder.
    EXPECT_EQ(rows(), 0);
}

TEST_F(TravelReferenceTest, LoadMoreEndsForGoodAtEightyOneRows)
{
    struct Case
    {
        int firstPage;
        bool stillLoads;
    };
    // A first page of 60 plus 20 appended gives 80 rows and load more stays on. A first page of 61
    // reaches 81 and load more ends.
    for (const Case c : {Case{60, true}, Case{61, false}}) {
        SCOPED_TRACE(c.firstPage);
        openWithFirstPage(newsPage(200, c.firstPage));
        // Ids run 200 down to 200 - count + 1, so the load more sends lid=141 or lid=140.
        const QString loadMore = QStringLiteral("lid=%1").arg(200 - c.firstPage + 1);
        script(loadMore, newsPage(100, 20));
        list.scrollToEnd();
        ASSERT_TRUE(waitUntil([&] { return rows() == c.firstPage + 20 && !screen->isLoadingMore(); }));
        EXPECT_EQ(screen->canLoadMore(), c.stillLoads);
        EXPECT_EQ(screen->tableFooterView()->infoLabel->isVisible(), !c.stillLoads);

        // A shorter list after a refresh does not bring load more back.
        table()->setContentOffset(QPointF(0, 0));
        // The refresh sends cid=100, the first id of the appended page, and leaves only three
        // rows.
        script(QStringLiteral("cid=100"), newsPage(300, 3));
        list.dragTo(-60);
        ASSERT_TRUE(waitUntil([this] { return rows() == 3 && !screen->isRefreshing(); }));
        service().clearRequests();
        // A one-point scroll of the short list asks for more only if the cap never ended load
        // more.
        table()->setContentOffset(QPointF(0, 1));
        // A load more is a delayed call, then a request: pending until it ended.
        ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest() && !screen->isLoadingMore(); }));
        EXPECT_EQ(!queries().isEmpty(), c.stillLoads);
        EXPECT_EQ(screen->tableFooterView()->infoLabel->isVisible(), !c.stillLoads);
        waitUntil([this] { return !screen->isLoadingMore(); });
        host->navigation()->popViewController(false);
    }
}

TEST_F(TravelReferenceTest, FailureKeepsTheHeaderPinnedUntilACityReplyArrives)
{
    // A dropped reply makes the request fail and raises the network alert.
    StandinReply dropped = StandinReply::json(newsPage(120, 20));
    dropped.drop = true;
    struct Case
    {
        const char *name;
        bool failFirstLoad;
    };
    for (const Case c : {Case{"first load", true}, Case{"refresh", false}}) {
        SCOPED_TRACE(c.name);
        if (c.failFirstLoad) {
            service().reply(kFirstLoad, dropped);
            open();
        } else {
            // One row: nothing new scrolls into view to end the state early.
            openWithFirstPage(newsPage(120, 1));
            service().reply(QStringLiteral("/phone/vemo/content?catid=65&city=130&cid=120"), dropped);
            list.dragTo(-60);
        }
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
        AlertView *alert = UiDriver::visibleAlert();
        EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
        EXPECT_TRUE(alert->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
        ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));

        EXPECT_TRUE(screen->isRefreshing());
        EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
        EXPECT_TRUE(header()->activityIndicator->isAnimating());
        service().clearRequests();
        TableDriver driver;
        // A pull of 90 points while the failed state lasts keeps "Loading...". On release no cid
        // request goes out.
        driver.dragTo(table(), -90);
        EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
        driver.release();
        // A refresh would be a delayed call, then a request: pending until it ended.
        ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest(); }));
        EXPECT_FALSE(queries().join(u' ').contains(QStringLiteral("cid=")));
        EXPECT_TRUE(screen->isRefreshing());

        // bdSelect asks for city 135. That first-load reply is what ends the pinned state.
        service().reply(QStringLiteral("/phone/vemo/content?catid=65&city=135"), 200, newsPage(50, 2));
        screen->navigationItem()->rightBarButtonItem()->trigger();
        auto *baoding = screen->view()->findChild<Button *>(QStringLiteral("bdSelect"));
        ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(baoding) == 1.0; }));
        ASSERT_TRUE(UiDriver::tap(baoding));
        EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("保定出行参考"));
        ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing(); }));
        EXPECT_EQ(rows(), 2);
        EXPECT_FALSE(header()->activityIndicator->isAnimating());
        host->navigation()->popViewController(false);
        // The scripted replies are cleared and the no-data fallback set again, so the next round
        // meets the service as SetUp left it.
        service().clearReplies();
        service().setFallback([](const StandinRequest &) { return StandinReply::json(kNoData); });
    }
}

TEST_F(TravelReferenceTest, AnEmptyListAskedForARowEndsTheRefresh)
{
    openWithFirstPage(newsPage(120, 20));
    HeldReply refresh;
    // The refresh reply is held to keep the list empty and waiting.
    service().handle(target(QStringLiteral("cid=120")), refresh.handler(StandinReply::json(newsPage(125, 5))));
    list.dragTo(-60);
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&cid=120")));
    ASSERT_TRUE(screen->isRefreshing());
    // The old rows are still drawn; scrolling asks for a row of the emptied list.
    table()->setContentOffset(QPointF(0, 400));
    EXPECT_FALSE(screen->isRefreshing());
    EXPECT_FALSE(header()->activityIndicator->isAnimating());
    // A tap on an old row does nothing while the list waits.
    EXPECT_FALSE(list.openRow(2));
    refresh.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rows() == 5; }));
}

TEST_F(TravelReferenceTest, ReopeningStartsAfreshAndALateReplyReachesOnlyItsOwnScreen)
{
    HeldReply late;
    service().handle(kFirstLoad, late.handler(StandinReply::json(newsPage(120, 20))));
    open();
    // The first screen's request has arrived but its reply is held, so that request still holds
    // the screen after the pop.
    ASSERT_TRUE(late.waitForArrivals(1));
    std::weak_ptr<CxckTableViewController> first = screen;
    host->navigation()->popViewController(false);
    screen.reset();
    EXPECT_FALSE(first.expired()); // its request holds it
    late.releaseAll();
    // Once the late reply is let go, the old screen expires, and the new screen below starts from
    // its own first load.
    ASSERT_TRUE(waitUntil([&] { return first.expired(); }));

    service().reply(kFirstLoad, 200, newsPage(80, 3));
    open();
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
    ASSERT_TRUE(waitUntil([this] { return rows() == 3 && !screen->isRefreshing(); }));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("出行参考"));
}

TEST_F(TravelReferenceTest, CityPanelFansOutFadesAndTakesTouches)
{
    openWithFirstPage(newsPage(120, 20));
    QWidget *view = screen->view();
    auto *backdrop = view->findChild<ImageView *>(QStringLiteral("_clearImg"));
    ASSERT_NE(backdrop, nullptr);
    // Eleven cities; this panel has no highways entry.
    const QStringList operations{u"sjzSelect"_s, u"tsSelect"_s, u"qhdSelect"_s, u"hdSelect"_s, u"xtSelect"_s, u"bdSelect"_s,
                                 u"zjkSelect"_s, u"cdSelect"_s, u"czSelect"_s, u"lfSelect"_s, u"hsSelect"_s};
    QList<Button *> buttons;
    for (const QString &name : operations)
        buttons << view->findChild<Button *>(name);
    ASSERT_FALSE(buttons.contains(nullptr));
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(buttons[10]->titleForState(Button::State::Normal), QStringLiteral("衡水市"));

    const auto expectFrames = [&](double alpha) {
        for (int i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->geometry(), QRect(202, 64 + 30 * i, 100, 40)) << i;
            EXPECT_EQ(ViewStyle::alpha(buttons[i]), alpha) << i;
        }
    };
    BarButtonItem *cities = screen->navigationItem()->rightBarButtonItem();
    // Taps 1 and 3 show the panel and tap 2 hides it. The buttons keep their frames either way and
    // only fade.
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        cities->trigger();
        const bool shown = tap % 2 == 1;
        EXPECT_EQ(backdrop->isVisible(), shown);
        // The animation lasts 0.35 s; a loaded machine may need longer to play it to the end.
        const double alpha = shown ? 1.0 : 0.0;
        waitUntil([&] { return ViewStyle::alpha(buttons.last()) == alpha; }, 5000);
        expectFrames(alpha);
    }
    EXPECT_EQ(backdrop->geometry(), QRect(0, 64, 320, 504));
    EXPECT_EQ(backdrop->backgroundColor().rgb(), QColor(56, 92, 99).rgb());
    // The backdrop is a teal at about 90% opacity.
    EXPECT_NEAR(backdrop->backgroundColor().alphaF(), 0.9, 0.01);

    // Through the backdrop, outside the buttons, a row still opens its page.
    TableDriver driver;
    // The backdrop lets the tap through: row 1 holds id 119 and opens that article.
    EXPECT_TRUE(driver.tapRow(table(), IndexPath{0, 1}));
    ASSERT_TRUE(waitUntil([] { return std::dynamic_pointer_cast<WebPageViewController>(UiDriver::topScreen()) != nullptr; }));
    EXPECT_EQ(std::dynamic_pointer_cast<WebPageViewController>(UiDriver::topScreen())->url(), article(u"119"_s));
    host->navigation()->popViewController(false);
    ASSERT_TRUE(waitOnTop(screen));

    // Where two buttons overlap, the later one takes the touch.
    service().reply(QStringLiteral("/phone/vemo/content?catid=65&city=131"), 200, newsPage(10, 1));
    QWidget *window = view->window();
    // y = 99 lies inside button 0 (64..104) and button 1 (94..134).
    const QPoint overlap = view->mapTo(window, QPoint(252, 64 + 30 + 5));
    EXPECT_EQ(window->childAt(overlap), buttons[1]);
    ASSERT_TRUE(UiDriver::tap(buttons[1]));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("唐山出行参考"));
    EXPECT_FALSE(backdrop->isVisible());
    ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=131")));
    ASSERT_TRUE(waitUntil([this] { return rows() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(buttons[1]) == 0.0; }));
    // Faded out, the buttons take no touches.
    EXPECT_NE(window->childAt(overlap), buttons[1]);
}

TEST_F(TravelReferenceTest, NoDataRowThenNewsRowsEachOpenTheirOwnPage)
{
    openWithFirstPage(kNoData);
    // After a no-data first load the last id is 0, so the load more sends lid=0. Its 20 rows land
    // below the placeholder, making 21.
    script(QStringLiteral("lid=0"), newsPage(120, 20));
    list.scrollToEnd();
    ASSERT_TRUE(waitUntil([this] { return rows() == 21; }));
    EXPECT_FALSE(list.openRow(0));
    EXPECT_EQ(list.openRow(1), std::make_pair(QStringLiteral("标题120"), article(u"120"_s)));
    EXPECT_EQ(list.openRow(20), std::make_pair(QStringLiteral("标题101"), article(u"101"_s)));
}

TEST_F(TravelReferenceTest, OddEntriesKeepRowsAndAddressesPaired)
{
    struct Case
    {
        const char *body;
        int rows;
        QString refresh;   // the cursor the next refresh sends
        QString loadMore;  // and the next load more
        QList<QPair<int, QString>> pages; // row -> article id of its address
    };
    // Each entry makes a row whose address uses its id as given. The cursors come from the first
    // and last ids as numbers. "007" gives cid=7 and "0012abc" gives lid=12, while "abc" gives 0.
    // A first entry without an id, a news object instead of an array, or non-object entries give
    // no rows and both cursors 0.
    const Case cases[] = {
        {R"({"status":1,"news":[{"id":7},{"title":"只有标题"},{"id":"3","desc":"a\nb"}]})", 3, u"cid=7"_s, u"lid=3"_s,
         {{0, u"7"_s}, {1, u""_s}, {2, u"3"_s}}},
        {R"({"status":"1","news":[{"id":"007","title":"x"},{"id":"0012abc"}]})", 2, u"cid=7"_s, u"lid=12"_s,
         {{0, u"007"_s}, {1, u"0012abc"_s}}},
        {R"({"status":2,"news":[{"id":"abc"},{"id":-5}]})", 2, u"cid=0"_s, u"lid=-5"_s, {{0, u"abc"_s}, {1, u"-5"_s}}},
        {R"({"status":1,"news":{"id":9}})", 0, u"cid=0"_s, u"lid=0"_s, {}},
        {R"({"status":1,"news":[{"title":"没有id"},{"id":9}]})", 0, u"cid=0"_s, u"lid=0"_s, {}},
        {R"({"status":1,"news":[1,2]})", 0, u"cid=0"_s, u"lid=0"_s, {}},
        {R"({"status":1,"news":[]})", 0, u"cid=0"_s, u"lid=0"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        openWithFirstPage(c.body);
        ASSERT_EQ(rows(), c.rows);
        for (const auto &[row, id] : c.pages) {
            const auto opened = list.openRow(row);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->second, article(id)) << row;
        }
        if (c.rows == 3) {
            // A missing title and time show empty, and the description "a\nb" comes out as "a".
            EXPECT_EQ(list.rowTexts(2), (QStringList{u""_s, u""_s, u"a"_s}));
        }
        service().clearRequests();
        // Both the load more and the refresh go out from the same page, and each cursor is checked
        // on its own.
        list.scrollToEnd();
        list.dragTo(-60);
        ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&") + c.refresh));
        ASSERT_TRUE(waitForQuery(QStringLiteral("catid=65&city=130&") + c.loadMore));
        waitUntil([this] { return !screen->isLoadingMore() && !screen->isRefreshing(); });
        host->navigation()->popViewController(false);
    }
}

TEST_F(TravelReferenceTest, RepliesApplyInTheOrderTheyArrive)
{
    openWithFirstPage(newsPage(120, 20));
    HeldReply refresh;
    // The refresh reply is held so that it lands after the load more reply.
    service().handle(target(QStringLiteral("cid=120")), refresh.handler(StandinReply::json(newsPage(130, 10))));
    script(QStringLiteral("lid=101"), newsPage(100, 20));
    list.scrollToEnd();
    // Back at the top so the pull can reach the refresh threshold after the scroll to the end.
    table()->setContentOffset(QPointF(0, 0));
    list.dragTo(-60);
    // The refresh reply is let go only once the load more has been applied.
    ASSERT_TRUE(waitUntil([&] {
        return queries().contains(QStringLiteral("catid=65&city=130&lid=101")) && !screen->isLoadingMore()
            && refresh.arrived() == 1;
    }));
    refresh.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return rows() == 30; }));
    // The refresh emptied the list, the load more filled it, the late refresh reply came below.
    ASSERT_EQ(rows(), 30);
    EXPECT_EQ(list.openRow(0)->second, article(u"100"_s));
    EXPECT_EQ(list.openRow(19)->second, article(u"81"_s));
    EXPECT_EQ(list.openRow(20)->second, article(u"130"_s));
    EXPECT_EQ(list.openRow(29)->second, article(u"121"_s));
}

} // namespace
