/*
 * Drives the home screen through a window host against the service that HomeServiceFixture serves
 * slides from. The tests cover the tile grid under the banner header, cells that are reused while
 * scrolling, and taps refused with an alert when the connection test host is unreachable. They
 * also check which flag opens which screen when the host is reachable, and that a screen destroyed
 * while banner images load leaves no requests behind. Tiles are found through laid-out cells, so
 * tests wait for their rows first; flags without a visible tile go straight to actionWithFlag.
 */
#include "home/HomeServiceFixture.h"

#include "common/ui/WebPageViewController.h"
#include "home/AdvertHeaderView.h"
#include "home/AdvertHeaderViewTestAccess.h"
#include "home/TitleButton.h"
#include "home/TitleCell.h"
#include "home/ViewController.h"
#include "info/travel/CxckTableViewController.h"
#include "info/restrictions/QwfbViewController.h"
#include "lookups/vehicle/JdccxViewController.h"
#include "lookups/police/JjzxViewController.h"
#include "lookups/licence/JszcxViewController.h"
#include "info/convenience/RootViewController.h"
#include "info/roads/SslkTableViewController.h"
#include "info/novice/XsxtViewController.h"
#include "info/office/WscgsViewController.h"
#include "platform/views/AlertView.h"
#include "platform/network/HttpClient.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/ScrollView.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/Window.h"
#include "support/ScopedEnvironment.h"
#include "support/WindowHost.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QMap>
#include <QTimer>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class ViewControllerTest : public HomeServiceFixture
{
protected:
    // Order matters here. Alerts are dismissed while the window still exists, then the host is
    // dropped and the event loop spun so the deferred deletions of its views run. Only after that
    // is the connection test host variable given up.
    void TearDown() override
    {
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        host.reset();
        spinEventLoop();
        unreachableHost.reset();
        HomeServiceFixture::TearDown();
    }

    // Creates the screen for the named menu list and waits until its banner header is visible. It
    // uses EXPECT rather than ASSERT, so a timeout is reported but the caller still gets the
    // screen.
    std::shared_ptr<ViewController> showHome(const QString &menu = QStringLiteral("Products"))
    {
        home = std::make_shared<ViewController>(menu);
        host = std::make_unique<WindowHost>(home);
        EXPECT_TRUE(waitUntil([&] { return home->advertHeaderView() && home->advertHeaderView()->isVisible(); }));
        return home;
    }

    // Returns null when the row is not laid out, for example when it is scrolled out of view,
    // because only laid-out rows have cells.
    TitleCell *cellOfRow(int row) const
    {
        return qobject_cast<TitleCell *>(home->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }

    // Returns the first visible button with the flag among the laid-out rows. It returns null when
    // the flag's row is off screen or no tile carries the flag; hidden buttons never match.
    TitleButton *tile(qint64 flag) const
    {
        for (int row = 0; row < home->tableView()->numberOfRowsInSection(0); ++row) {
            if (TitleCell *cell = cellOfRow(row)) {
                for (TitleButton *button : cell->buttons()) {
                    if (button->isVisible() && button->flag() == flag)
                        return button;
                }
            }
        }
        return nullptr;
    }

    // Checks that every visible row shows the four entries of its own row.
    void expectRowsShowTheirEntries() const
    {
        // The entry index is row * TilesPerRow + position, so with four tiles per row, row 1
        // position 1 is entry 5. Rows without a cell are skipped, and the final count check stops
        // the method from passing when no row was laid out at all.
        const QList<Title> &titles = home->titleList();
        int checked = 0;
        for (int row = 0; row < home->tableView()->numberOfRowsInSection(0); ++row) {
            TitleCell *cell = cellOfRow(row);
            if (!cell)
                continue;
            ++checked;
            for (int position = 0; position < TitleCell::TilesPerRow; ++position) {
                SCOPED_TRACE(testing::Message() << "row " << row << " position " << position);
                TitleButton *button = cell->buttons().at(position);
                const int entry = row * TitleCell::TilesPerRow + position;
                ASSERT_LT(entry, titles.size());
                EXPECT_EQ(button->titleForState(Button::State::Normal), titles.at(entry).title);
                EXPECT_EQ(button->flag(), titles.at(entry).flag);
            }
        }
        EXPECT_GT(checked, 0);
    }

    // Points the connection test at a name under .invalid, which does not resolve. It is held in
    // the optional so that TearDown can end it after the window is gone.
    void useUnreachableTestHost() { unreachableHost.emplace("TAVRIN_CONNECTION_TEST_HOST", "host.invalid"); }

    std::shared_ptr<ViewController> home;
    std::unique_ptr<WindowHost> host;
    // Empty until useUnreachableTestHost is called; TearDown resets it only after the host.
    std::optional<ScopedEnvironment> unreachableHost;
};

TEST_F(ViewControllerTest, ShowsTheBannerAboveThreeRowsOfFourTiles)
{
    // Five slides give the banner the five headline titles that are checked at the end.
    serveSlides(slides(5));
    SystemLog::Capture log;
    showHome();
    EXPECT_EQ(home->title(), QStringLiteral("Tavrin"));

    const QList<Title> &titles = home->titleList();
    // Twelve entries at four per row give the three rows checked below. Flags run from 50 to 61 in
    // menu order; the first ten titles are pinned, while the last two need only be non-empty.
    ASSERT_EQ(titles.size(), 12);
    const QStringList screenTitles = {u"高速实时路况"_s, u"机动车查询"_s, u"驾驶证查询"_s, u"出行参考"_s, u"交警在线"_s,
                                      u"权威发布"_s, u"事故处理"_s, u"便民服务"_s, u"网上车管所"_s, u"新手学堂"_s};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(titles.at(i).flag, 50 + i);
        if (i < screenTitles.size()) {
            EXPECT_EQ(titles.at(i).title, screenTitles.at(i));
        }
        EXPECT_FALSE(titles.at(i).title.isEmpty());
    }

    TableView *table = home->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    // A loose check: some captured log line must contain the text 3, which the row count would
    // produce.
    EXPECT_TRUE(log.contains(QStringLiteral("3")));
    // Row 2's cell exists only after the table lays out the third row, so the test waits before
    // touching its buttons.
    ASSERT_TRUE(waitUntil([&] { return cellOfRow(2) != nullptr; }));

    // Entry 5 stands in row 1 at position 1.
    TitleButton *fifth = cellOfRow(1)->buttons().at(1);
    EXPECT_EQ(fifth->titleForState(Button::State::Normal), titles.at(5).title);
    EXPECT_EQ(fifth->flag(), 55);
    expectRowsShowTheirEntries();

    for (int row = 0; row < 3; ++row) {
        const QList<TitleButton *> buttons = cellOfRow(row)->buttons();
        ASSERT_EQ(buttons.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << row << " tile " << i);
            // Tiles sit 80 apart starting from x = 8 (8, 88, 168, 248), each 64 wide and 92 high
            // at y = 4. Their content rect splits into an image in the top 46 and a title in the
            // bottom 46.
            EXPECT_EQ(buttons.at(i)->geometry(), QRect(QList<int>({8, 88, 168, 248}).at(i), 4, 64, 92));
            EXPECT_FALSE(buttons.at(i)->imageForState(Button::State::Normal).isNull());
            EXPECT_EQ(buttons.at(i)->imageRectForContentRect(QRect(0, 0, 64, 92)), QRect(0, 0, 64, 46));
            EXPECT_EQ(buttons.at(i)->titleRectForContentRect(QRect(0, 0, 64, 92)), QRect(0, 46, 64, 46));
        }
    }
    // 100 matches 4 above a tile, the tile's 92, and 4 below it.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath {0, 1}).height(), 100);

    // The banner is the section header, created once.
    AdvertHeaderView *banner = home->advertHeaderView();
    EXPECT_EQ(home->viewForHeaderInSection(table, 0), banner);
    EXPECT_EQ(home->viewForHeaderInSection(table, 0), banner);
    // The header reports 121 both as the table's section height and as its own height.
    EXPECT_EQ(home->heightForHeaderInSection(table, 0), 121);
    EXPECT_EQ(banner->height(), 121);
    EXPECT_TRUE(table->isAncestorOf(banner));
    EXPECT_EQ(AdvertHeaderViewTestAccess::titles(*banner), QStringList({u"头条0"_s, u"头条1"_s, u"头条2"_s, u"头条3"_s, u"头条4"_s}));
    // Exactly one slide-list request was made, so showing the header did not fetch the slides
    // twice.
    EXPECT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/getSlide")).size(), 1);
}

TEST_F(ViewControllerTest, AReusedCellShowsTheEntriesOfItsNewRow)
{
    serveSlides(slides(5));
    showHome();
    host->window()->resize(320, 120); // room for about one row, so rows scroll out and back
    TableView *table = home->tableView();
    // The resize takes effect through a later layout, so the test waits for the table to take the
    // new height.
    ASSERT_TRUE(waitUntil([&] { return table->height() == 120; }));
    ASSERT_EQ(table->height(), 120);

    // The table lays its rows out as the offset changes; cells it let go are deleted in the next turn.
    const auto scrollTo = [&](double y) {
        table->setContentOffset(QPointF(0, y));
        spinEventLoop();
    };
    // With a 121-high header and 100-high rows, offset 60 shows 60 to 180. That is the end of the
    // header and the top of row 0, but not row 2, which starts at 321.
    scrollTo(60);
    // Kept to compare by address after scrolling: the same cell object must turn up at a later
    // row.
    TitleCell *firstRowCell = cellOfRow(0);
    ASSERT_NE(firstRowCell, nullptr);
    ASSERT_EQ(cellOfRow(2), nullptr);
    expectRowsShowTheirEntries();

    // The bottom offset shows the last 120 points, which hold row 2 and not row 0.
    scrollTo(table->contentSize().height() - table->height());
    ASSERT_EQ(cellOfRow(0), nullptr);
    ASSERT_NE(cellOfRow(2), nullptr);
    // The cell that showed row 0 now shows a later row, with that row's tiles.
    EXPECT_TRUE(cellOfRow(1) == firstRowCell || cellOfRow(2) == firstRowCell);
    expectRowsShowTheirEntries();

    // Back at 60, row 0 gets a cell again, whichever one the table hands out, and that cell must
    // show entries 0 to 3.
    scrollTo(60);
    ASSERT_NE(cellOfRow(0), nullptr);
    expectRowsShowTheirEntries();
}

TEST_F(ViewControllerTest, WithoutNetworkEveryTapShowsTheAlertAndOpensNothing)
{
    serveSlides(slides(5));
    showHome();
    // Tile 61 is in the last row, so waiting for it makes sure all three rows are laid out before
    // any lookup.
    ASSERT_TRUE(waitUntil([&] { return tile(61) != nullptr; }));
    // Set after the screen is up, so loading the banner is unaffected and only the taps see the
    // unreachable host.
    useUnreachableTestHost();

    // Flags 49 and 62 lie outside the twelve menu flags and go through actionWithFlag; the cast
    // gives nullptr the cell pointer type. Flags 60 and 61 are included because without network
    // they get the network alert instead of their own notice.
    for (qint64 flag : {49, 50, 51, 53, 55, 59, 60, 61, 62}) {
        SCOPED_TRACE(flag);
        // A fresh capture is made for each flag, so the flag:N line must come from this tap.
        SystemLog::Capture log;
        if (TitleButton *button = tile(flag))
            ASSERT_TRUE(UiDriver::tap(button));
        else
            home->actionWithFlag(static_cast<TitleCell *>(nullptr), flag);
        AlertView *alert = UiDriver::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
        EXPECT_EQ(alert->message(), QStringLiteral("网络连接失败,请查看网络是否连接正常！"));
        EXPECT_EQ(alert->buttonTitles(), QStringList({u"OK"_s}));
        EXPECT_TRUE(log.contains(QStringLiteral("flag:%1").arg(flag)));
        // The alert is dismissed before the next flag, so each check sees only the alert raised by
        // its own tap.
        ASSERT_TRUE(UiDriver::tapAlertButton(0));
        EXPECT_TRUE(waitUntil([] { return UiDriver::visibleAlert() == nullptr; }));
        // Only the home screen is on the stack, so nothing was pushed.
        EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
    }

    // A banner tap is refused the same way.
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*home->advertHeaderView())->contentView()->findChild<Button *>(u"slide0"_s); }));
    // Calls the header's Action with the first slide button directly instead of tapping, then
    // expects the same refusal with nothing pushed.
    home->advertHeaderView()->Action(AdvertHeaderViewTestAccess::scrollView(*home->advertHeaderView())->contentView()->findChild<Button *>(u"slide0"_s));
    ASSERT_NE(UiDriver::visibleAlert(), nullptr);
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
}

TEST_F(ViewControllerTest, WithNetworkEachFlagOpensItsScreenOrNothing)
{
    serveSlides(slides(5));
    showHome();
    ASSERT_TRUE(waitUntil([&] { return tile(61) != nullptr; }));

    // With the network reachable, 60 and 61 still open nothing except a notice alert, which is
    // dismissed by its OK title.
    for (qint64 flag : {60, 61}) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(UiDriver::tap(tile(flag)));
        AlertView *alert = UiDriver::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
        EXPECT_EQ(alert->message(), QStringLiteral("该功能正在开发中，敬请等待……"));
        EXPECT_EQ(alert->buttonTitles(), QStringList({u"OK"_s}));
        ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
        EXPECT_TRUE(waitUntil([] { return UiDriver::visibleAlert() == nullptr; }));
        EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
    }

    // Flags outside the menu, and those whose screens are not wired yet, open nothing.
    const QMap<qint64, QString> wired = {
        {50, QStringLiteral("高速实时路况")},
        {51, QStringLiteral("机动车查询")},
        {52, QStringLiteral("驾驶证查询")},
        {53, QStringLiteral("出行参考")},
        {55, QStringLiteral("权威发布")},
        {56, QStringLiteral("事故处理")},
        {57, QStringLiteral("便民服务")},
        {58, QStringLiteral("网上车管所")},
        {59, QStringLiteral("新手学堂")},
    };
    // Of these flags, 0, 49, 62 and -1 fall outside the map; each must show no alert and push
    // nothing.
    for (qint64 flag : {0, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 62, -1}) {
        if (wired.contains(flag))
            continue;
        SCOPED_TRACE(flag);
        home->actionWithFlag(static_cast<TitleCell *>(nullptr), flag);
        spinEventLoop(); // a tile opens its screen or its alert at once
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
    }

    // Each wired tile opens its screen, titled as the tile, with an empty back title.
    for (auto it = wired.cbegin(); it != wired.cend(); ++it) {
        SCOPED_TRACE(it.key());
        ASSERT_TRUE(UiDriver::tap(tile(it.key())));
        // The map iterates in key order, 50 to 59 without 54. Each pushed screen's title must
        // equal the tile's title.
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topTitle() == it.value(); }));
        EXPECT_EQ(host->navigation()->viewControllers().size(), 2u);
        EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
        // Each round ends back on the home screen, so the next round's stack-size check starts
        // from one.
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitUntil([&] { return host->navigation()->viewControllers().size() == 1u; }));
    }

    // From here each flag's screen is also checked by type, and popViewController(false) takes it
    // off before the next tap.
    ASSERT_TRUE(UiDriver::tap(tile(50)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("高速实时路况"); }));
    EXPECT_NE(std::dynamic_pointer_cast<SslkTableViewController>(UiDriver::topScreen()), nullptr);
    host->navigation()->popViewController(false);

    // Flag 59 reached through actionWithFlag opens the same screen type as a tap does.
    home->actionWithFlag(static_cast<TitleCell *>(nullptr), 59);
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("新手学堂"); }));
    EXPECT_NE(std::dynamic_pointer_cast<XsxtViewController>(UiDriver::topScreen()), nullptr);
    host->navigation()->popViewController(false);

    ASSERT_TRUE(UiDriver::tap(tile(53)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("出行参考"); }));
    EXPECT_NE(std::dynamic_pointer_cast<CxckTableViewController>(UiDriver::topScreen()), nullptr);
    host->navigation()->popViewController(false);
    ASSERT_TRUE(UiDriver::tap(tile(55)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("权威发布"); }));
    EXPECT_NE(std::dynamic_pointer_cast<QwfbViewController>(UiDriver::topScreen()), nullptr);

    host->navigation()->popViewController(false);
    ASSERT_TRUE(UiDriver::tap(tile(51)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("机动车查询"); }));
    EXPECT_NE(std::dynamic_pointer_cast<JdccxViewController>(UiDriver::topScreen()), nullptr);

    host->navigation()->popViewController(false);
    ASSERT_TRUE(UiDriver::tap(tile(52)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("驾驶证查询"); }));
    EXPECT_NE(std::dynamic_pointer_cast<JszcxViewController>(UiDriver::topScreen()), nullptr);

    host->navigation()->popViewController(false);
    ASSERT_TRUE(UiDriver::tap(tile(57)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("便民服务"); }));
    EXPECT_NE(std::dynamic_pointer_cast<RootViewController>(UiDriver::topScreen()), nullptr);

    host->navigation()->popViewController(false);
    // Flag 54 is absent from the map above, yet tapping it opens a screen.
    ASSERT_TRUE(UiDriver::tap(tile(54)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("交警在线"); }));
    EXPECT_NE(std::dynamic_pointer_cast<JjzxViewController>(UiDriver::topScreen()), nullptr);
    // That screen may leave alerts showing; they are dismissed before the test ends.
    while (UiDriver::visibleAlert())
        UiDriver::tapAlertButton(0);
}

TEST_F(ViewControllerTest, TheVehicleOfficeTileOpensItsMenu)
{
    serveSlides(slides(5));
    showHome();
    // Tile 58 is entry 8, in the last row, so the test waits until that row is laid out before
    // tapping.
    ASSERT_TRUE(waitUntil([&] { return tile(58) != nullptr; }));
    ASSERT_TRUE(UiDriver::tap(tile(58)));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("网上车管所"); }));
    EXPECT_NE(std::dynamic_pointer_cast<WscgsViewController>(UiDriver::topScreen()), nullptr);
    EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
}

TEST_F(ViewControllerTest, ABannerTapOpensTheSlidesArticle)
{
    const auto list = slides(5);
    serveSlides(list);
    showHome();
    AdvertHeaderView *banner = home->advertHeaderView();
    // Stopping the header's timer keeps any timed change from running between finding slide0 and
    // tapping it.
    AdvertHeaderViewTestAccess::timer(*banner)->stop();
    Button *first = nullptr;
    // The assignment inside the condition keeps the found button for the tap below.
    ASSERT_TRUE(waitUntil([&] { return (first = AdvertHeaderViewTestAccess::scrollView(*banner)->contentView()->findChild<Button *>(u"slide0"_s)); }));

    // The capture starts just before the tap, so the flag: line checked later comes from that tap.
    SystemLog::Capture log;
    ASSERT_TRUE(UiDriver::tap(first));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("头条新闻"); }));
    auto page = std::dynamic_pointer_cast<WebPageViewController>(UiDriver::topScreen());
    ASSERT_NE(page, nullptr);
    // The page address must be the article address the fixture derives from the first slide.
    EXPECT_EQ(page->url(), articleUrl(list.at(0)));
    EXPECT_TRUE(log.contains(QStringLiteral("flag:") + articleUrl(list.at(0))));
    EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
}

TEST_F(ViewControllerTest, AMissingMenuListGivesNoTilesButTheBanner)
{
    serveSlides(slides(5));
    SystemLog::Capture log;
    // No menu list has this name, so loading it fails and logs the failure text checked below.
    showHome(QStringLiteral("NoSuchMenu"));
    EXPECT_TRUE(log.contains(QStringLiteral("文件加载失败")));
    EXPECT_TRUE(home->titleList().isEmpty());
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 0);
    // The header still shows even though there are no tile rows.
    EXPECT_TRUE(home->advertHeaderView()->isVisible());
}

TEST_F(ViewControllerTest, AHomeScreenDestroyedWhileItsBannerImagesLoadIsNotCalledBack)
{
    HeldReply held; // the images come only when the test is over
    // With the held reply, the image replies do not arrive while the test runs.
    serveSlides(slides(5), &held);
    showHome();
    // Waits until three requests have reached the service, so requests are in flight before the
    // screen goes.
    ASSERT_TRUE(service().waitForRequests(3));
    QPointer<AdvertHeaderView> banner = home->advertHeaderView();
    // The host goes first, then the test's own reference. The QPointer turning null shows the
    // header was deleted along with the screen.
    host.reset();
    home.reset();
    EXPECT_TRUE(banner.isNull());
    // Within 3000 ms both the running and waiting counts of HttpClient must reach zero, so no
    // request from the deleted header stays open or queued.
    EXPECT_TRUE(waitUntil([] {
        return HttpClient::instance().runningCount() == 0 && HttpClient::instance().waitingCount() == 0;
    }, 3000)) << "the gone banner's image requests were cancelled";
}

}
