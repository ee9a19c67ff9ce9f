/*
 * Exercises the map screen reached from the convenience menu, while the location service replays a
 * recorded walk named through an environment variable. Controls are found by object name in the
 * map's view and tapped through the UI driver. locate starts normal location mode and waits for a
 * first fix; searchNearby sets the keyword, taps search and waits for a pin count. The tests cover
 * the bar turning opaque for good, a search before any fix, paging and pin replacement, an
 * ambiguous start point, the location mode buttons, and results dropped while the map is hidden or
 * gone.
 */
#include "info/convenience/FindBusViewController.h"
#include "info/map/POIViewController.h"
#include "info/convenience/RootViewController.h"

#include "platform/views/AlertView.h"
#include "platform/map/AnnotationView.h"
#include "platform/views/Button.h"
#include "platform/map/CalloutView.h"
#include "platform/map/LocationService.h"
#include "platform/map/MapView.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/map/PlaceSearch.h"
#include "platform/map/PlaceSearchResult.h"
#include "platform/map/PointAnnotation.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/views/TextField.h"
#include "platform/map/UserLocationView.h"
#include "platform/navigation/Window.h"
#include "support/ScopedEnvironment.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Adjacent string literals join at compile time, so the path is the data directory macro followed
// by the file's relative path.
const QByteArray kCityWalk = TAVRIN_STANDIN_DATA_DIR "/location/city-walk.nmea";

// The map screen as a user reaches it: the convenience menu over a root screen, its first row
// opening the map. The location service replays the sample walk.
class NearbyMapTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        menu = push(std::make_shared<RootViewController>(), QStringLiteral("便民服务"));
    }

    void releaseScreens() override
    {
        // Releases the test's own references to both screens.
        map.reset();
        menu.reset();
    }

    void openMap()
    {
        TableViewTestAccess::tapRow(menu->tableView(), IndexPath{0, 0});
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topTitle() == QStringLiteral("地图检索"); }));
        map = std::dynamic_pointer_cast<POIViewController>(UiDriver::topScreen());
        ASSERT_NE(map, nullptr);
    }

    void leaveMap()
    {
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(menu));
    }

    // Defaults to Button, so control("x") looks up a button and control<TextField>("x") a text
    // field. The lookup yields null when no child has that name and type.
    template <typename T = Button>
    T *control(const char *name) const
    {
        return map->view()->findChild<T *>(QString::fromLatin1(name));
    }

    bool tap(const char *name) { return UiDriver::tap(control(name)); }

    // Starts the normal location mode and waits for the first position of the walk.
    void locate()
    {
        ASSERT_TRUE(tap("startBtn"));
        // Position starts at {0, 0}, as the first test asserts, so a non-zero latitude means a fix
        // from the walk has arrived.
        ASSERT_TRUE(waitUntil([&] { return map->position().latitude != 0; }, 10000));
    }

    // Searches nearby for the keyword and waits for the pins (or the alert).
    void searchNearby(const QString &keyword, int pins)
    {
        control<TextField>("_nearbyText")->setText(keyword);
        ASSERT_TRUE(tap("nearbyButton"));
        // On a timeout, the message lists the pin titles seen, joined by commas.
        ASSERT_TRUE(waitUntil([&] { return pinTitles().size() == pins; })) << pinTitles().join(u',').toStdString();
    }

    QStringList pinTitles() const
    {
        QStringList titles;
        for (const auto &annotation : map->mapView()->annotations())
            titles.append(annotation->title());
        return titles;
    }

    // Waits until the location service has reported once more (it keeps running while hidden).
    ::testing::AssertionResult waitForNextReport() const
    {
        // Snapshots the last report; a changed timestamp means a new report even if the position
        // is the same.
        const UserLocation before = map->locationService()->userLocation();
        if (waitUntil([&] { return map->locationService()->userLocation().timestamp != before.timestamp; }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no location report";
    }

    std::shared_ptr<RootViewController> menu;
    std::shared_ptr<POIViewController> map;

private:
    // The location service replays the sample walk.
    ScopedEnvironment m_replay{"TAVRIN_NMEA_LOG", kCityWalk};
};

TEST_F(NearbyMapTest, LoadsWithItsFieldsAndMakesTheBarOpaqueForGood)
{
    // The bar is translucent before the map is first opened.
    EXPECT_TRUE(host->navigation()->navigationBar()->isTranslucent());
    openMap();
    EXPECT_EQ(control<TextField>("_cityText")->text(), QStringLiteral("北京"));
    EXPECT_EQ(control<TextField>("_keyText")->text(), QStringLiteral("餐厅"));
    EXPECT_EQ(control<TextField>("_nearbyText")->text(), QStringLiteral("餐厅"));
    EXPECT_FALSE(control("_nextPageButton")->isEnabled());
    EXPECT_EQ(map->mapView()->zoomLevel(), 13);
    EXPECT_TRUE(map->mapView()->isSelectedAnnotationViewFront());
    EXPECT_FALSE(map->locationService()->isRunning());
    // No fix yet: the service is stopped and the position is at the origin.
    EXPECT_EQ(map->position(), (LocationCoordinate{0, 0}));
    // The opaque bar pushes the view below it: the map ends at the window's bottom.
    EXPECT_FALSE(host->navigation()->navigationBar()->isTranslucent());
    const QRect mapInWindow(map->mapView()->mapTo(host->window(), QPoint(0, 0)), map->mapView()->size());
    EXPECT_GE(mapInWindow.top(), NavigationBar::Height);
    // QRect::bottom() is height - 1, so this places the map's last pixel row on the window's last
    // row.
    EXPECT_EQ(mapInWindow.bottom(), host->window()->height() - 1);

    // Every later screen lies under an opaque bar too, its list no longer inset for it.
    leaveMap();
    TableViewTestAccess::tapRow(menu->tableView(), IndexPath{0, 1});
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("机场巴士查询"); }));
    auto buses = std::dynamic_pointer_cast<FindBusViewController>(UiDriver::topScreen());
    ASSERT_NE(buses, nullptr);
    EXPECT_FALSE(host->navigation()->navigationBar()->isTranslucent());
    // With the bar opaque, the bus list gets no top inset.
    EXPECT_EQ(buses->mainMenu()->contentInset().top(), 0);
}

TEST_F(NearbyMapTest, ASearchBeforeAnyPositionLooksAroundZeroAndFindsNothing)
{
    openMap();
    SystemLog::Capture log;
    // With no fix, the search runs around {0, 0}. The log reports success and next page turns on,
    // yet the result is empty and an alert asks to locate first.
    ASSERT_TRUE(tap("nearbyButton"));
    EXPECT_TRUE(log.contains(QStringLiteral("search success.")));
    EXPECT_TRUE(control("_nextPageButton")->isEnabled());
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    AlertView *alert = UiDriver::visibleAlert();
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("抱歉，未找到结果，请先进行定位"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    EXPECT_TRUE(log.contains(QStringLiteral("抱歉，未找到结果")));
    EXPECT_TRUE(pinTitles().isEmpty());
    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("确定")));

    // An empty keyword is refused at once: the next page goes off, nothing else happens.
    control<TextField>("_nearbyText")->setText(QString());
    ASSERT_TRUE(tap("nearbyButton"));
    EXPECT_TRUE(log.contains(QStringLiteral("search failed!")));
    EXPECT_FALSE(control("_nextPageButton")->isEnabled());
    // A search would answer through the event loop.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

TEST_F(NearbyMapTest, SearchesAroundThePositionPagesAndReplacesThePins)
{
    openMap();
    locate();
    // The walk's first fix lies within 1e-3 degrees of the map's default centre latitude.
    EXPECT_NEAR(map->position().latitude, MapView::DefaultCenter.latitude, 1e-3);
    EXPECT_TRUE(map->mapView()->userLocationView()->isVisible());

    // Page 0 of this keyword holds 10 pins, the next page holds 4, and there is no page after
    // that.
    searchNearby(QStringLiteral("餐厅"), 10);
    EXPECT_TRUE(pinTitles().contains(QStringLiteral("燕赵饭庄")));
    EXPECT_EQ(map->currentPage(), 0);
    EXPECT_TRUE(control("_nextPageButton")->isEnabled());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    // The pins drop onto their places; the map is neither moved nor zoomed to them.
    EXPECT_EQ(map->mapView()->zoomLevel(), 13);
    const auto first = map->mapView()->annotations().first();
    AnnotationView *pin = map->mapView()->viewForAnnotation(first);
    // Waits for the drop animation to finish before comparing positions.
    ASSERT_TRUE(waitUntil([&] { return pin->dropOffset() == 0; }));
    // The pin's foot is the bottom centre of its view; it must land within one pixel of its
    // coordinate converted to map view points.
    const QPointF foot(pin->x() + pin->width() / 2.0, pin->y() + pin->height());
    const QPointF place = map->mapView()->convertCoordinate(first->coordinate());
    EXPECT_NEAR(foot.x(), place.x(), 1.0);
    EXPECT_NEAR(foot.y(), place.y(), 1.0);

    // Tapping a pin shows its name.
    const QPointF head(pin->width() / 2.0, 5);
    // A press and release 5 pixels below the pin's top centre, sent straight to the pin view, act
    // as a tap.
    QMouseEvent press(QEvent::MouseButtonPress, head, pin->mapToGlobal(head), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, head, pin->mapToGlobal(head), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pin, &press);
    QApplication::sendEvent(pin, &release);
    EXPECT_TRUE(map->mapView()->calloutView()->isVisible());
    EXPECT_EQ(map->mapView()->calloutView()->text(), first->title());

    // The next page holds the rest; past it there is no page to ask for: the button goes off and
    // the last page's pins stay, without an alert.
    ASSERT_TRUE(tap("_nextPageButton"));
    ASSERT_TRUE(waitUntil([&] { return pinTitles().size() == 4; }));
    EXPECT_EQ(map->currentPage(), 1);
    const QStringList lastPage = pinTitles();
    SystemLog::Capture log;
    // Asking past the last page fails at once, turns the button off and leaves the pins as they
    // were.
    ASSERT_TRUE(tap("_nextPageButton"));
    EXPECT_TRUE(log.contains(QStringLiteral("search failed!")));
    EXPECT_FALSE(control("_nextPageButton")->isEnabled());
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(pinTitles(), lastPage);
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);

    // Another keyword starts again at page 0, and its pins replace whatever was there.
    searchNearby(QStringLiteral("餐厅"), 10);
    searchNearby(QStringLiteral("酒店"), 2);
    EXPECT_EQ(pinTitles(), (QStringList{QStringLiteral("城中宾馆"), QStringLiteral("滨河商务酒店")}));
    EXPECT_EQ(map->currentPage(), 0);
}

TEST_F(NearbyMapTest, AnAmbiguousStartPointAsksForAPositionAndKeepsThePins)
{
    openMap();
    locate();
    searchNearby(QStringLiteral("酒店"), 2);
    SystemLog::Capture log;
    // Feeds an empty result with the ambiguous start point error straight into the handler, as
    // though the search had answered so.
    map->onGetPoiResult(map->placeSearch(), PlaceSearchResult{}, PlaceSearch::AmbiguousStartPoint);
    ASSERT_NE(UiDriver::visibleAlert(), nullptr);
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示"));
    EXPECT_EQ(UiDriver::visibleAlert()->message(), QStringLiteral("请先进行定位"));
    EXPECT_TRUE(log.contains(QStringLiteral("起始点有歧义")));
    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("确定")));
    // The two pins from the earlier search remain.
    EXPECT_EQ(pinTitles().size(), 2);
}

TEST_F(NearbyMapTest, LocationModesStartStopAndLogAsTheyShould)
{
    openMap();
    MapView *mapView = map->mapView();
    struct Step
    {
        const char *button;
        const char *log;
        bool running;
        MapView::UserTrackingMode mode;
        bool showsUser;
    };
    // Each step taps a button, then checks the log line, whether the service runs, the tracking
    // mode and whether the user is shown. Order matters: the compass tapped first starts nothing,
    // and stop ends in None with the user hidden.
    const Step steps[] = {
        // Compass right after loading starts nothing.
        {"headingButton", "进入罗盘态", false, MapView::UserTrackingMode::FollowWithHeading, true},
        {"startBtn", "进入普通定位态", true, MapView::UserTrackingMode::None, true},
        {"followButton", "进入跟随态", true, MapView::UserTrackingMode::Follow, true},
        {"headingButton", "进入罗盘态", true, MapView::UserTrackingMode::FollowWithHeading, true},
        {"stopBtn", nullptr, false, MapView::UserTrackingMode::None, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        SystemLog::Capture log;
        ASSERT_TRUE(tap(step.button));
        if (step.log) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(step.log)));
        }
        EXPECT_EQ(map->locationService()->isRunning(), step.running);
        EXPECT_EQ(mapView->userTrackingMode(), step.mode);
        EXPECT_EQ(mapView->showsUserLocation(), step.showsUser);
        // Address comparisons pick out the steps that need extra checks.
        if (&step == &steps[0]) {
            ASSERT_TRUE(waitForPostedEvents());
            EXPECT_EQ(map->position(), (LocationCoordinate{0, 0}));
            EXPECT_FALSE(mapView->userLocationView()->isVisible()) << "no position to show yet";
        }
        if (&step == &steps[1]) {
            // Waits for a log entry with the marker checked here, then requires a report at
            // latitude 38.04 from the walk.
            ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("aa")); }, 10000));
            EXPECT_TRUE(log.lines().filter(QStringLiteral("didUpdateUserLocation lat 38.04")).size() > 0)
                << log.lines().join(u'\n').toStdString();
        }
        if (&step == &steps[3]) {
            // Following with the heading: the map centres on the walk and shows its course.
            ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("heading is 45")); }, 10000));
            EXPECT_EQ(mapView->centerCoordinate(), *mapView->userLocation().coordinate);
            // The shown heading matches the 45 in the log line.
            EXPECT_EQ(mapView->userLocationView()->shownHeading(), 45.0);
        }
    }
}

TEST_F(NearbyMapTest, TheSameMapComesBackAndNothingReachesItWhileHidden)
{
    openMap();
    locate();
    searchNearby(QStringLiteral("酒店"), 2);
    // Kept so a later visit can be compared by identity.
    const std::shared_ptr<POIViewController> first = map;
    leaveMap();
    EXPECT_TRUE(map->locationService()->isRunning()) << "leaving never stops the location service";
    const LocationCoordinate whenLeft = map->position();
    ASSERT_TRUE(waitForNextReport());
    EXPECT_EQ(map->position(), whenLeft) << "reports while hidden are dropped";

    openMap();
    EXPECT_EQ(map, first);
    EXPECT_EQ(pinTitles().size(), 2);
    EXPECT_EQ(control<TextField>("_cityText")->text(), QStringLiteral("北京"));
    // The user location stays shown across visits.
    EXPECT_EQ(map->mapView()->showsUserLocation(), true);
    // Once shown again, new reports update the position.
    ASSERT_TRUE(waitUntil([&] { return !(map->position() == whenLeft); }, 10000));

    // A result that arrives after the screen has gone is dropped.
    control<TextField>("_nearbyText")->setText(QStringLiteral("餐厅"));
    ASSERT_TRUE(tap("nearbyButton"));
    leaveMap();
    // The search answers through the event loop.
    ASSERT_TRUE(waitForPostedEvents());
    // Still the two pins from the earlier search: the later result was dropped.
    EXPECT_EQ(pinTitles().size(), 2);
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

TEST_F(NearbyMapTest, TheMenuGoingMidSearchTakesTheMapAlongSafely)
{
    openMap();
    locate();
    // A search is left pending before the screens go.
    ASSERT_TRUE(tap("nearbyButton"));
    std::weak_ptr<POIViewController> gone = map;
    // The test's reference goes first, then the menu, so only the pending search could still keep
    // the map alive.
    map.reset();
    host->navigation()->popToRootViewController(false);
    menu.reset();
    ASSERT_TRUE(waitForPostedEvents());
    // After posted events have run, nothing holds the map and the late result raised no alert.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

} // namespace
