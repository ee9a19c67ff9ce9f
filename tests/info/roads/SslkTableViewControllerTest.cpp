#include "info/roads/SslkTableViewController.h"

#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "info/roads/SslkCustomCell.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/views/ViewStyle.h"
#include "support/ScreenFixture.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/PagingListDriver.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Path of every request the screen sends; only the query after '?' tells city and cursor apart.
const QString kSslk = QStringLiteral("/phone/vemo/sslk");
const QByteArray kNoData = R"({"status":0})";

// The id goes out as a string, and the date's minute is id % 60, zero-padded. For example, id 250
// gives 250 % 60 = 10, so "2014-11-05 08:10:00", which a row shows as "11-05 08:10". The type
// defaults to the string "1"; callers pass numbers to check that numeric types are read too.
QJsonObject report(int id, const QJsonValue &type = QStringLiteral("1"))
{
    return QJsonObject{{u"sslkid"_s, QString::number(id)},
                       {u"type"_s, type},
                       {u"content"_s, QStringLiteral("路况%1").arg(id)},
                       {u"date"_s, QStringLiteral("2014-11-05 08:%1:00").arg(id % 60, 2, 10, QLatin1Char('0'))}};
}

// Reports with the ids first, first - 1, ... (newest first, as the service sends them).
QByteArray reports(int first, int count)
{
    QJsonArray list;
    // Counts down count times: reports(250, 3) gives 250, 249, 248, so the newest id comes first
    // and the oldest last.
    for (int id = first; id > first - count; --id)
        list.append(report(id));
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"c"_s, list}}).toJson(QJsonDocument::Compact);
}

// Wraps a hand-built list in a status 1 reply, for tests that need odd or mixed entries.
QByteArray body(const QJsonArray &list)
{
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"c"_s, list}}).toJson(QJsonDocument::Compact);
}

class RoadConditionsTest : public ScreenFixture
{
protected:
    // No test here measures the list's delays: they run four times faster.
    FastClock m_fastClock{0.25};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Whatever is not scripted has no data (a short list asks for more on every scroll).
        service().setFallback([](const StandinRequest &) { return StandinReply::json(kNoData); });
    }

    // Drops the fixture's reference, the only strong pointer the tests keep to the screen, so
    // tests that watch a weak_ptr can see it expire.
    void releaseScreens() override
    {
        screen.reset();
    }

    // Opens the road conditions the way the home menu does.
    void open()
    {
        // Keeps the pushed controller so helpers can reach its table, header and navigation item.
        screen = push(std::make_shared<SslkTableViewController>(), QStringLiteral("高速实时路况"));
    }

    // Opens the screen and waits until its first page is shown and nothing loads any more.
    void openWithFirstPage(const QByteArray &firstPage, const QString &city = QStringLiteral("3364"))
    {
        // Scripted before open because the first request leaves as soon as the screen is pushed.
        service().reply(kSslk + QStringLiteral("?city=") + city, 200, firstPage);
        open();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=") + city));
        // Settling first lets the extra load more that a short first page triggers finish.
        // Clearing the requests afterwards means queries() then shows only what the test itself
        // provokes.
        settle();
        service().clearRequests();
    }

    // Lets replies, the unpinning and the load more a short list asks for run out.
    void settle()
    {
        ASSERT_TRUE(waitUntil([this] {
            // A top inset of 0 means the header is no longer pinned. All five conditions together
            // mean no reply, scroll, unpinning or load more is still under way.
            return nothingPending() && list.atRest() && table()->contentInset().top() == 0 && !screen->isRefreshing()
                && !screen->isLoadingMore();
        }));
    }

    void script(const QString &query, const QByteArray &reply)
    {
        service().reply(kSslk + QLatin1Char('?') + query, StandinReply::json(reply));
    }

    QStringList queries() { return queriesTo(kSslk); }
    bool waitForQuery(const QString &query) { return waitForQueryTo(kSslk, query); }

    TableView *table() const { return screen->tableView(); }
    TableHeaderView *header() const { return screen->tableHeaderView(); }
    int sections() const { return table()->numberOfSections(); }

    // Row 0 of the section, since every report gets a section of its own. It is null when no cell
    // comes back, and rowTexts then gives an empty list.
    SslkCustomCell *cell(int section) { return list.showRow<SslkCustomCell>(IndexPath{section, 0}); }

    // What a report's row shows: status name, place, time, text.
    QStringList rowTexts(int section)
    {
        SslkCustomCell *shown = cell(section);
        if (!shown)
            return {};
        return {shown->titleLabel->text(), shown->titleAddr->text(), shown->titleDate->text(),
                shown->detailLabel->text()};
    }

    Button *menuButton(const QString &operation) const
    {
        // Menu buttons carry the name of the operation they trigger as their object name, such as
        // "tsSelect".
        return screen->view()->findChild<Button *>(operation);
    }

    // Opens the city menu and taps one of its entries.
    void choose(const QString &operation)
    {
        screen->navigationItem()->rightBarButtonItem()->trigger();
        // The menu buttons fade in after the trigger. The tap waits until the chosen one is fully
        // opaque.
        ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(menuButton(operation)) == 1.0; }));
        ASSERT_TRUE(UiDriver::tap(menuButton(operation)));
    }

    std::shared_ptr<SslkTableViewController> screen;
    // The lambda reads the table of whichever screen is current, so the driver keeps working after
    // a pop and a new push.
    PagingListDriver list{[this] { return table(); }};
};

TEST_F(RoadConditionsTest, OpensWithTheHighwaysAtOnceAndShowsEachReportInItsOwnSection)
{
    // Holding the reply lets the test look at the screen before any data arrives.
    HeldReply held;
    service().handle(kSslk + QStringLiteral("?city=3364"),
                     held.handler(StandinReply::json(body({report(250, 3), report(249, QStringLiteral("0"))}))));
    open();
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("高速实时路况"));
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("城市"));
    // Sent at once, outside the refreshing state: the header is not pinned.
    EXPECT_FALSE(screen->isRefreshing());
    EXPECT_FALSE(header()->activityIndicator->isAnimating());
    EXPECT_EQ(table()->contentInset().top(), 0);
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364")));
    EXPECT_EQ(queries().first(), QStringLiteral("city=3364"));
    held.releaseAll();

    ASSERT_TRUE(waitUntil([this] { return sections() == 2; }));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(1), 1);
    EXPECT_EQ(table()->rowHeight(), 75);
    // The table starts 65 points down and is 60 points shorter than the view.
    EXPECT_EQ(table()->geometry(), QRect(0, 65, screen->view()->width(), screen->view()->height() - 60));
    EXPECT_EQ(rowTexts(0), (QStringList{u"事故"_s, u"高速公路"_s, u"11-05 08:10"_s, u"路况250"_s}));
    EXPECT_EQ(rowTexts(1), (QStringList{u"畅通"_s, u"高速公路"_s, u"11-05 08:09"_s, u"路况249"_s}));
    SslkCustomCell *first = cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleImage->image(), Resources::image(QStringLiteral("事故.png")));
    EXPECT_FALSE(first->titleImage->image().isNull());
    auto *band = first->contentView()->findChild<QWidget *>(QStringLiteral("band"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->geometry(), QRect(0, 2, 320, 10));
}

TEST_F(RoadConditionsTest, FirstLoadsWithoutDataShowOneEntryAndRefreshFromOneHundred)
{
    // Three first replies without data: status 0, no status at all, and a body that is not JSON.
    // Each must show the single placeholder entry.
    const QByteArray bodies[] = {kNoData, R"({"c":[{"sslkid":9}]})", "<html>500</html>"};
    for (const QByteArray &noData : bodies) {
        SCOPED_TRACE(noData.constData());
        openWithFirstPage(noData);
        ASSERT_EQ(sections(), 1);
        EXPECT_EQ(rowTexts(0), (QStringList{u"畅通"_s, u""_s, u"当前"_s, u"无路况信息"_s}));
        EXPECT_EQ(cell(0)->titleImage->image(), Resources::image(QStringLiteral("畅通.png")));
        // A tap opens nothing.
        TableViewTestAccess::tapRow(table(), IndexPath{0, 0});
        EXPECT_EQ(UiDriver::topScreen(), screen);

        // With no report read, the newest id is still 0, so the pull asks from 0 + 100 = 100.
        list.pull();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=100")));
        settle();
        host->navigation()->popViewController(false);
    }
}

TEST_F(RoadConditionsTest, RepliesWithDataButNoFirstIdAddNothing)
{
    // Status 1 without a first id: no c, an empty c, or a first element without sslkid. None of
    // these adds a report, and none shows the placeholder entry either, so the list has zero
    // sections.
    const QByteArray bodies[] = {R"({"status":1})", R"({"status":1,"c":[]})",
                                 R"({"status":1,"c":[{"type":1,"content":"无编号"},{"sslkid":3}]})"};
    for (const QByteArray &empty : bodies) {
        SCOPED_TRACE(empty.constData());
        openWithFirstPage(empty);
        EXPECT_EQ(sections(), 0);
        host->navigation()->popViewController(false);
    }
}

TEST_F(RoadConditionsTest, RefreshRaisesTheNewestIdOnlyWhenItGrows)
{
    struct Case
    {
        int refreshFirstId;
        int nextRefresh;
    };
    // The first page's newest id is 250, so the first pull sends 350. A refresh whose first id is
    // 400 raises the newest id, so the next pull sends 500. A first id of 250 (equal) or 120
    // (lower) leaves it at 250, so the next pull sends 350 again.
    for (const Case c : {Case{400, 500}, Case{250, 350}, Case{120, 350}}) {
        SCOPED_TRACE(c.refreshFirstId);
        openWithFirstPage(reports(250, 3));
        script(QStringLiteral("city=3364&sslklid=350"), reports(c.refreshFirstId, 2));
        list.pull();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=350")));
        settle();
        // The reply replaced the whole list.
        ASSERT_EQ(sections(), 2);
        EXPECT_EQ(rowTexts(0).value(3), QStringLiteral("路况%1").arg(c.refreshFirstId));
        service().clearRequests();
        list.pull();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=%1").arg(c.nextRefresh)));
        settle();
        host->navigation()->popViewController(false);
    }
}

TEST_F(RoadConditionsTest, RefreshWithoutDataEmptiesTheList)
{
    // Status 0 and an empty c both leave the list with no sections after a refresh, and the
    // spinner stops.
    for (const QByteArray &noData : {kNoData, QByteArray(R"({"status":1,"c":[]})")}) {
        SCOPED_TRACE(noData.constData());
        openWithFirstPage(reports(250, 3));
        script(QStringLiteral("city=3364&sslklid=350"), noData);
        list.pull();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=350")));
        settle();
        EXPECT_EQ(sections(), 0);
        EXPECT_FALSE(header()->activityIndicator->isAnimating());
        host->navigation()->popViewController(false);
    }
}

TEST_F(RoadConditionsTest, LoadMoreSendsTheOldestIdAndStopsForGoodAtEightyOne)
{
    struct Case
    {
        int firstPage;
        bool stillLoads;
    };
    // A 60-report page plus a 20-report load more makes 80 rows, and load more stays on. With 61
    // reports the list reaches 81, and load more ends and the footer's info label shows.
    for (const Case c : {Case{60, true}, Case{61, false}}) {
        SCOPED_TRACE(c.firstPage);
        openWithFirstPage(reports(200, c.firstPage));
        // Ids run 200 down to 200 - count + 1, so 60 reports leave 141 as the oldest id, and 141
        // is sent.
        const int oldest = 200 - c.firstPage + 1;
        script(QStringLiteral("city=3364&sslklid=%1").arg(oldest), reports(oldest - 1, 20));
        list.scrollToEnd();
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=%1").arg(oldest)));
        ASSERT_TRUE(waitUntil([&] { return sections() == c.firstPage + 20 && !screen->isLoadingMore(); }));
        EXPECT_EQ(screen->canLoadMore(), c.stillLoads);
        EXPECT_EQ(screen->tableFooterView()->infoLabel->isVisible(), !c.stillLoads);

        // Neither a refresh nor a city choice brings load more back.
        script(QStringLiteral("city=3364&sslklid=300"), reports(210, 2));
        list.pull();
        ASSERT_TRUE(waitUntil([this] { return sections() == 2; }));
        settle();
        service().clearRequests();
        list.scrollToEnd();
        // A load more is a delayed call, then a request: pending until it ended.
        ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest() && !screen->isLoadingMore(); }));
        // sslklid=209 shows up only in the round where load more was still allowed before the
        // refresh.
        EXPECT_EQ(queries().join(u' ').contains(QStringLiteral("sslklid=209")), c.stillLoads);
        EXPECT_EQ(screen->canLoadMore(), c.stillLoads);
        settle();
        host->navigation()->popViewController(false);
    }
}

TEST_F(RoadConditionsTest, LoadMoreWithoutDataLeavesTheListAndTheCapAlone)
{
    // Two first loads under way at once fill the list past the cap; no load more has set it yet.
    // The highways answer only once the city's request is there, so that both replies land after
    // the choice emptied the list.
    HeldReply highways;
    // City 131 brings 600..556 and the highways bring 300..256, 45 each. Together that is 90
    // sections, past 81, but only a load more checks the cap.
    script(QStringLiteral("city=131"), reports(600, 45));
    service().handle(kSslk + QStringLiteral("?city=3364"), highways.handler(StandinReply::json(reports(300, 45))));
    open();
    // tsSelect asks for city 131 while the highways' first request is still held.
    choose(QStringLiteral("tsSelect"));
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=131")));
    highways.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return sections() == 90; }));
    settle();
    ASSERT_TRUE(screen->canLoadMore());
    service().clearRequests();
    list.scrollToEnd();
    // Which first load answers last decides the oldest id; either way the load more goes out.
    ASSERT_TRUE(waitUntil([this] { return queries().join(u' ').contains(QStringLiteral("city=131&sslklid=")); }));
    settle();
    // The load more got no data: the 90 rows stay, canLoadMore stays true, and the footer shows
    // neither its info label nor its spinner.
    EXPECT_EQ(sections(), 90);
    EXPECT_TRUE(screen->canLoadMore());
    EXPECT_FALSE(screen->tableFooterView()->infoLabel->isVisible());
    EXPECT_FALSE(screen->tableFooterView()->activityIndicator->isAnimating());
}

TEST_F(RoadConditionsTest, AfterANoDataFirstLoadLoadMoreAppendsBelowTheEntry)
{
    // The highways page leaves 119 as the oldest id. City 131's no-data reply then shows only the
    // placeholder entry.
    openWithFirstPage(reports(120, 2));
    script(QStringLiteral("city=131"), kNoData);
    choose(QStringLiteral("tsSelect"));
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=131")));
    settle();
    ASSERT_EQ(sections(), 1);
    // The place name stays the one of the last reply with data.
    EXPECT_EQ(rowTexts(0), (QStringList{u"畅通"_s, u"高速公路"_s, u"当前"_s, u"无路况信息"_s}));
    // The load more uses the new city with the oldest id of the last page that had data (119). Its
    // three reports land below the placeholder, making 4 sections.
    script(QStringLiteral("city=131&sslklid=119"), reports(118, 3));
    list.scrollToEnd();
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=131&sslklid=119")));
    ASSERT_TRUE(waitUntil([this] { return sections() == 4; }));
    EXPECT_EQ(rowTexts(1).value(3), QStringLiteral("路况118"));
}

TEST_F(RoadConditionsTest, NumberAndTextOfATypeFindTheSameStatus)
{
    // The type as the number 3, the string "3" and the double 3.0 must all find one status. The
    // unknown type "99" finds none.
    openWithFirstPage(body({report(9, 3), report(8, QStringLiteral("3")), report(7, 3.0), report(6, QStringLiteral("99"))}));
    ASSERT_EQ(sections(), 4);
    for (int section = 0; section < 3; ++section) {
        EXPECT_EQ(rowTexts(section).value(0), QStringLiteral("事故")) << section;
        EXPECT_EQ(cell(section)->titleImage->image(), Resources::image(QStringLiteral("事故.png"))) << section;
    }
    // A type the status list does not know: no name, no icon.
    EXPECT_EQ(rowTexts(3).value(0), QString());
    EXPECT_TRUE(cell(3)->titleImage->image().isNull());
}

TEST_F(RoadConditionsTest, OddReportsKeepTheListsParallel)
{
    // Each object becomes one section and the bare 7 is dropped, so seven elements give six
    // sections. A missing content or date shows as empty. A date that does not fit the format is
    // shown as given. An unknown type gets no status name. Numeric content and date are shown as
    // their digits.
    const QJsonArray odd{
        QJsonObject{{u"sslkid"_s, u"30"_s}, {u"type"_s, u"1"_s}, {u"date"_s, u"2014-11-05 08:30:00"_s}},
        QJsonObject{{u"sslkid"_s, u"29"_s}, {u"type"_s, u"2"_s}, {u"content"_s, u"时间不合格式"_s}, {u"date"_s, u"2014-11-05 08:29"_s}},
        QJsonObject{{u"sslkid"_s, u"abc"_s}, {u"type"_s, u"42"_s}, {u"content"_s, u"未知状态"_s}, {u"date"_s, u"2014-11-05 08:28:00"_s}},
        QJsonObject{{u"content"_s, u"无编号无时间"_s}},
        QJsonObject{{u"sslkid"_s, 25}, {u"content"_s, 12345}, {u"date"_s, 20141105}},
        // Not a report at all: left out.
        QJsonValue(7),
        QJsonObject{{u"sslkid"_s, u"24"_s}, {u"type"_s, u"0"_s}, {u"content"_s, u"最后一条"_s}, {u"date"_s, u"2014-11-05 08:24:00"_s}},
    };
    openWithFirstPage(body(odd));
    ASSERT_EQ(sections(), 6);
    EXPECT_EQ(rowTexts(0), (QStringList{u"缓行"_s, u"高速公路"_s, u"11-05 08:30"_s, u""_s}));
    EXPECT_EQ(rowTexts(1), (QStringList{u"拥堵"_s, u"高速公路"_s, u"2014-11-05 08:29"_s, u"时间不合格式"_s}));
    EXPECT_EQ(rowTexts(2), (QStringList{u""_s, u"高速公路"_s, u"11-05 08:28"_s, u"未知状态"_s}));
    EXPECT_EQ(rowTexts(3), (QStringList{u""_s, u"高速公路"_s, u""_s, u"无编号无时间"_s}));
    EXPECT_EQ(rowTexts(4), (QStringList{u""_s, u"高速公路"_s, u"20141105"_s, u"12345"_s}));
    EXPECT_EQ(rowTexts(5), (QStringList{u"畅通"_s, u"高速公路"_s, u"11-05 08:24"_s, u"最后一条"_s}));
    // The last report's id pages on.
    list.scrollToEnd();
    // The load more sends 24, the id of the last report read. The next pull sends 30 + 100 = 130,
    // from the first report.
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=24")));
    settle();
    list.pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=130")));
}

TEST_F(RoadConditionsTest, CityMenuFansOutTwelveEntriesAndSwitchesPlaceAndTitle)
{
    openWithFirstPage(reports(120, 2));
    QWidget *view = screen->view();
    auto *panel = view->findChild<ImageView *>(QStringLiteral("_clearImg"));
    ASSERT_NE(panel, nullptr);
    // Twelve entries in menu order; the last, gsSelect, is the highways (city 3364), whose button
    // shows "高速公路".
    const QStringList operations{u"sjzSelect"_s, u"tsSelect"_s, u"qhdSelect"_s, u"hdSelect"_s, u"xtSelect"_s, u"bdSelect"_s,
                                 u"zjkSelect"_s, u"cdSelect"_s, u"czSelect"_s, u"lfSelect"_s, u"hsSelect"_s, u"gsSelect"_s};
    QList<Button *> buttons;
    for (const QString &name : operations)
        buttons << menuButton(name);
    ASSERT_FALSE(buttons.contains(nullptr));
    EXPECT_EQ(buttons[0]->titleForState(Button::State::Normal), QStringLiteral("石家庄市"));
    EXPECT_EQ(buttons[11]->titleForState(Button::State::Normal), QStringLiteral("高速公路"));
    EXPECT_FALSE(panel->isVisible());

    BarButtonItem *cities = screen->navigationItem()->rightBarButtonItem();
    cities->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(0, 64, 320, 504));
    ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(buttons[11]) == 1.0; }));
    for (int k = 0; k < buttons.size(); ++k)
        EXPECT_EQ(buttons[k]->geometry(), QRect(202, 64 + 30 * k, 100, 40)) << k;
    // Where two buttons overlap, the later one takes the touch.
    QWidget *window = view->window();
    // y = 64 + 300 + 5 = 369 lies inside button 9 (334..374) and button 10 (364..404).
    EXPECT_EQ(window->childAt(view->mapTo(window, QPoint(252, 64 + 30 * 10 + 5))), buttons[10]);

    script(QStringLiteral("city=131"), reports(520, 3));
    ASSERT_TRUE(UiDriver::tap(buttons[1]));
    // The title and the emptied list change at once, before city 131 answers.
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("唐山实时路况"));
    EXPECT_FALSE(panel->isVisible());
    // The list empties at once.
    EXPECT_EQ(sections(), 0);
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=131")));
    ASSERT_TRUE(waitUntil([this] { return sections() == 3; }));
    EXPECT_EQ(rowTexts(0).value(1), QStringLiteral("唐山市"));
    ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(buttons[1]) == 0.0; }));
    // y = 99 lies inside button 0 (64..104) and button 1 (94..134). Once the buttons have faded to
    // 0, button 1 no longer takes a touch there.
    EXPECT_NE(window->childAt(view->mapTo(window, QPoint(252, 64 + 30 + 5))), buttons[1]);

    // Back to the highways; choosing it again loads its first page again.
    for (int time = 1; time <= 2; ++time) {
        service().clearRequests();
        choose(QStringLiteral("gsSelect"));
        EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("高速实时路况"));
        ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364")));
        ASSERT_TRUE(waitUntil([this] { return sections() == 2; }));
        EXPECT_EQ(rowTexts(0).value(1), QStringLiteral("高速公路"));
    }
}

TEST_F(RoadConditionsTest, AFailedRefreshStaysPinnedUntilACityChoiceGetsItsReply)
{
    openWithFirstPage(reports(250, 1));
    StandinReply dropped = StandinReply::json(reports(300, 2));
    // A dropped reply makes the request fail, and the screen shows its network alert.
    dropped.drop = true;
    service().reply(kSslk + QStringLiteral("?city=3364&sslklid=350"), dropped);
    list.pull();
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
    // After the alert, the refresh stays on and the header keeps "Loading...", with the old single
    // section still shown.
    EXPECT_TRUE(screen->isRefreshing());
    EXPECT_EQ(header()->title->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(sections(), 1);

    // Further pulls are refused.
    service().clearRequests();
    // While the failed refresh is still on, a pull sends no new request.
    list.pull();
    // A refresh would be a delayed call, then a request: pending until it ended.
    ASSERT_TRUE(waitUntil([this] { return nothingPending() && list.atRest(); }));
    EXPECT_FALSE(queries().contains(QStringLiteral("city=3364&sslklid=350")));

    script(QStringLiteral("city=135"), reports(800, 2));
    // bdSelect asks for city 135. Its first-load reply is what ends the stuck refreshing state.
    choose(QStringLiteral("bdSelect"));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("保定实时路况"));
    ASSERT_TRUE(waitUntil([this] { return !screen->isRefreshing(); }));
    EXPECT_EQ(sections(), 2);
    EXPECT_FALSE(header()->activityIndicator->isAnimating());
    // City 135's newest id is 800, so the next pull sends 900.
    script(QStringLiteral("city=135&sslklid=900"), reports(820, 1));
    list.pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=135&sslklid=900")));
}

TEST_F(RoadConditionsTest, RepliesForAnEarlierCityAreStillApplied)
{
    openWithFirstPage(reports(120, 2));
    HeldReply earlier;
    // City 131's reply is held so that city 132 can answer first.
    service().handle(kSslk + QStringLiteral("?city=131"), earlier.handler(StandinReply::json(reports(520, 3))));
    script(QStringLiteral("city=132"), reports(720, 2));
    choose(QStringLiteral("tsSelect"));
    choose(QStringLiteral("qhdSelect"));
    // The later city answers first; the earlier city's reply is appended below it.
    ASSERT_TRUE(waitUntil([this] { return sections() == 2 && queries().contains(QStringLiteral("city=132")); }));
    ASSERT_TRUE(earlier.waitForArrivals(1));
    earlier.releaseAll();
    // Replies are applied in arrival order whatever the city: two sections from city 132, then
    // 520..518 appended, making 5.
    ASSERT_TRUE(waitUntil([this] { return sections() == 5; }));
    EXPECT_EQ(rowTexts(0).value(3), QStringLiteral("路况720"));
    EXPECT_EQ(rowTexts(4).value(3), QStringLiteral("路况518"));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("秦皇岛实时路况"));
    // The newest id is the one of the last first-load reply.
    list.pull();
    // The newest id comes from the first-load reply applied last (520), so the pull sends 620,
    // even though the title names city 132.
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=132&sslklid=620")));
}

TEST_F(RoadConditionsTest, LogsTheRequestsAndTheIds)
{
    SystemLog::Capture log;
    openWithFirstPage(body({report(12, 3), report(11, 2)}));
    list.pull();
    ASSERT_TRUE(waitForQuery(QStringLiteral("city=3364&sslklid=112")));
    settle();
    // The log holds the full URL of the refresh request and separate lines with a type ("3") and
    // an id ("11") from the page.
    EXPECT_TRUE(log.contains(QStringLiteral("Top Link:") + url(QStringLiteral("/phone/vemo/sslk?city=3364&sslklid=112"))));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("3")));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("11")));
}

TEST_F(RoadConditionsTest, AScreenLeftMidRequestIsNeverReached)
{
    // First load: nothing holds the screen, it goes at once and its late reply reaches nobody.
    {
        HeldReply late;
        service().handle(kSslk + QStringLiteral("?city=3364"), late.handler(StandinReply::json(reports(120, 2))));
        open();
        ASSERT_TRUE(late.waitForArrivals(1));
        std::weak_ptr<SslkTableViewController> left = screen;
        host->navigation()->popViewController(false);
        screen.reset();
        // Held, it would stay until the reply is let go below.
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }, 10000));
        late.releaseAll();
        ASSERT_TRUE(waitUntilNothingPending());
        ASSERT_TRUE(waitForPostedEvents());
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        service().clearReplies();
    }
    // Refresh and load more hold the screen until their reply; a late failure still shows.
    struct Case
    {
        const char *name;
        bool refresh;
        QString query;
        bool fails;
    };
    const Case cases[] = {
        {"refresh", true, QStringLiteral("city=3364&sslklid=220"), false},
        {"load more", false, QStringLiteral("city=3364&sslklid=101"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWithFirstPage(reports(120, 20));
        StandinReply late = StandinReply::json(reports(130, 5));
        late.drop = c.fails;
        HeldReply held;
        service().handle(kSslk + QLatin1Char('?') + c.query, held.handler(late));
        if (c.refresh)
            list.pull();
        else
            list.scrollToEnd();
        ASSERT_TRUE(waitForQuery(c.query));
        std::weak_ptr<SslkTableViewController> left = screen;
        host->navigation()->popViewController(false);
        screen.reset();
        // Refresh and load more keep the screen alive while their request is outstanding, even
        // after the pop.
        EXPECT_FALSE(left.expired());
        held.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }));
        // A failed load more still raises its alert after the screen is gone; a successful refresh
        // shows none.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, c.fails);
        // Dismisses every alert so the next round starts with none open.
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
    }
}

TEST(SslkCustomCellTest, SettersTouchTheirViewOnlyForANewValue)
{
    SslkCustomCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("CustomCellIdentifier0"));
    cell.setName(QStringLiteral("事故"));
    EXPECT_EQ(cell.titleLabel->text(), QStringLiteral("事故"));
    EXPECT_TRUE(cell.titleLabel->font().bold());
    EXPECT_EQ(cell.titleLabel->font().pixelSize(), 14);
    EXPECT_EQ(cell.titleLabel->numberOfLines(), 20);
    cell.setDate(QStringLiteral("11-05 08:30"));
    EXPECT_EQ(cell.titleDate->numberOfLines(), 1);
    EXPECT_EQ(cell.titleDate->font().pixelSize(), 12);

    // The label is changed behind the cell's back. Setting the same name again must leave it
    // alone, and only a different value (here empty) rewrites it.
    cell.titleLabel->setText(QStringLiteral("别处改过"));
    cell.setName(QStringLiteral("事故"));
    EXPECT_EQ(cell.titleLabel->text(), QStringLiteral("别处改过"));
    cell.setName(QString());
    EXPECT_EQ(cell.titleLabel->text(), QString());

    const QImage icon = Resources::image(QStringLiteral("施工.png"));
    ASSERT_FALSE(icon.isNull());
    cell.setImage(icon);
    EXPECT_EQ(cell.titleImage->image(), icon);
    cell.setImage(QImage());
    EXPECT_TRUE(cell.titleImage->image().isNull());

    // The line runs 5 points under the icon as the interface file places it.
    auto *line = cell.findChild<QWidget *>(QStringLiteral("tableLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parentWidget(), &cell);
    // The icon's top plus its height plus the 5-point gap: 14 + 28 + 5 = 47.
    EXPECT_EQ(line->geometry().top(), 14 + 28 + 5);
}

TEST(SslkTableViewControllerTest, DatesAndLookUps)
{
    // dateFromString gives month, day, hours and minutes, and nothing for a text outside the full
    // pattern or with an invalid month.
    EXPECT_EQ(SslkTableViewController::dateFromString(QStringLiteral("2014-11-05 08:30:00")), QStringLiteral("11-05 08:30"));
    EXPECT_EQ(SslkTableViewController::dateFromString(QStringLiteral("2014-12-31 23:59:59")), QStringLiteral("12-31 23:59"));
    for (const char *bad : {"2014-11-05 08:30", "2014-11-05T08:30:00", "2014-13-05 08:30:00", "", "昨天"})
        EXPECT_FALSE(SslkTableViewController::dateFromString(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(SslkTableViewController::getStatusByType(QStringLiteral("0")), QStringLiteral("畅通"));
    EXPECT_FALSE(SslkTableViewController::getStatusByType(QStringLiteral("99")));
    // City 3364 maps to the highways and 140 to a city. The neighbouring code 141 maps to nothing.
    EXPECT_EQ(SslkTableViewController::getCityByCitySel(QStringLiteral("3364")), QStringLiteral("高速公路"));
    EXPECT_EQ(SslkTableViewController::getCityByCitySel(QStringLiteral("140")), QStringLiteral("衡水市"));
    EXPECT_FALSE(SslkTableViewController::getCityByCitySel(QStringLiteral("141")));
}

} // namespace
