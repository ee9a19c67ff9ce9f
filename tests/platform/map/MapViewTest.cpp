/*
 * Exercises MapView on a 320×440 map at zoom 13, with a PinDelegate that makes reusable, dropping
 * pins whose foot rests on their coordinate. The mouse, drag and tap helpers send mouse events
 * straight to a widget, with every position taken in the global frame fixed at the press. place
 * builds annotations as small offsets from MapView::DefaultCenter, which the map shows at its
 * centre, and landed waits for a pin's drop to finish before its position is read. Separate tests
 * check MercatorProjection and LocationCoordinate arithmetic without a map.
 */
#include "support/WaitUntil.h"

#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/private/MercatorProjection.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/UserLocationView.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

const QString kPin = QStringLiteral("pin");

// Answers pins the way a screen does: reused when it can, red and dropping, foot on the point.
class PinDelegate : public MapViewDelegate
{
public:
    AnnotationView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointAnnotation> &annotation) override
    {
        // Tries the reuse pool first and builds a pin only when it is empty, counting builds in
        // created.
        AnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(kPin);
        if (!view) {
            auto *pin = new PinAnnotationView(annotation, kPin);
            pin->setAnimatesDrop(true);
            view = pin;
            ++created;
        }
        // Lifts the view by half its height so that its bottom centre, the point footOf reads,
        // lands on the coordinate: a 40-point pin is shifted up 20.
        view->setCenterOffset(QPointF(0, -view->height() * 0.5));
        // A recycled view still holds its previous annotation, so it is always handed the new one.
        view->setAnnotation(annotation);
        view->setCanShowCallout(true);
        view->setDraggable(draggable);
        return view;
    }
    void didAddAnnotationViews(MapView *, const QList<AnnotationView *> &views) override { added += views.size(); }
    void didSelectAnnotationView(MapView *, AnnotationView *view) override { selected = view; }

    int created = 0;
    qsizetype added = 0;
    AnnotationView *selected = nullptr;
    bool draggable = false;
};

// pos is relative to where the widget stood at the press (widgets may move under a drag).
void mouse(QEvent::Type type, QWidget *widget, const QPointF &pos, const QPointF &origin)
{
    // Adding pos to the press-time origin keeps later points correct even if the widget has moved
    // since the press.
    const QPointF global = origin + pos;
    const QPointF local = widget->mapFromGlobal(global);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Follows Qt's convention: button is the one that changed, none for a move; buttons is the
    // state after the event, none after a release.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drag(QWidget *widget, const QPointF &from, const QPointF &to)
{
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    mouse(QEvent::MouseButtonPress, widget, from, origin);
    // A midpoint move comes before the final one, so the widget sees motion in two steps.
    mouse(QEvent::MouseMove, widget, (from + to) / 2, origin);
    mouse(QEvent::MouseMove, widget, to, origin);
    mouse(QEvent::MouseButtonRelease, widget, to, origin);
}

void tap(QWidget *widget, const QPointF &pos)
{
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    mouse(QEvent::MouseButtonPress, widget, pos, origin);
    mouse(QEvent::MouseButtonRelease, widget, pos, origin);
}

// Where a pin's foot stands, in map coordinates.
QPointF footOf(AnnotationView *view)
{
    // The bottom centre of the view.
    return QPointF(view->x() + view->width() / 2.0, view->y() + view->height());
}

class MapViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map = std::make_unique<MapView>();
        map->resize(320, 440);
        map->setZoomLevel(13);
        map->setDelegate(&delegate);
        map->show();
    }

    std::shared_ptr<PointAnnotation> place(double north, double east, const QString &title)
    {
        const LocationCoordinate c = MapView::DefaultCenter;
        return std::make_shared<PointAnnotation>(
            LocationCoordinate{c.latitude + north, c.longitude + east}, title);
    }

    bool landed(AnnotationView *view)
    {
        // A pin has landed once its drop offset reaches 0.
        return waitUntil([view] { return view->dropOffset() == 0; });
    }

    PinDelegate delegate;
    std::unique_ptr<MapView> map;
};

TEST(MercatorProjectionTest, ProjectsAndInvertsTheWebMercatorSquare)
{
    struct Case
    {
        LocationCoordinate coordinate;
        double zoom;
        QPointF point;
    };
    // At zoom z the world is 256·2^z points square: at zoom 1 it is 512, so longitude -180 on the
    // equator maps to (0, 256). Latitude ±85.05112878 reaches the square's top and bottom edges, 0
    // and 1024 at zoom 2.
    const Case cases[] = {
        {{0, 0}, 0, {128, 128}},
        {{0, -180}, 1, {0, 256}},
        {{85.05112878, 180}, 2, {1024, 0}},
        {{-85.05112878, 0}, 2, {512, 1024}},
    };
    for (const Case &c : cases) {
        const QPointF point = MercatorProjection::worldPoint(c.coordinate, c.zoom);
        EXPECT_NEAR(point.x(), c.point.x(), 1e-6) << c.coordinate.latitude << "," << c.coordinate.longitude;
        EXPECT_NEAR(point.y(), c.point.y(), 1e-6) << c.coordinate.latitude << "," << c.coordinate.longitude;
    }
    const LocationCoordinate city{38.0428, 114.5149};
    // The round trip goes through a fractional zoom of 13.5.
    const LocationCoordinate back = MercatorProjection::coordinate(MercatorProjection::worldPoint(city, 13.5), 13.5);
    EXPECT_NEAR(back.latitude, city.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, city.longitude, 1e-9);
    // About 15 m a point at this latitude and zoom 13.
    EXPECT_NEAR(MercatorProjection::metersPerPoint(city.latitude, 13), 15.06, 0.05);
}

TEST(LocationCoordinateTest, GreatCircleDistanceAndValidity)
{
    // One degree of latitude on the mean sphere.
    EXPECT_NEAR((LocationCoordinate{0, 0}.distanceInMetersTo({1, 0})), 111195, 5);
    EXPECT_NEAR((LocationCoordinate{38, 114}.distanceInMetersTo({38, 114})), 0, 1e-6);
    EXPECT_TRUE((LocationCoordinate{0, 0}.isValid()));
    EXPECT_FALSE((LocationCoordinate{91, 0}.isValid()));
    EXPECT_FALSE((LocationCoordinate{0, -181}.isValid()));
    // Latitude beyond ±90, longitude beyond ±180 and NaN are all invalid.
    EXPECT_FALSE((LocationCoordinate{std::nan(""), 0}.isValid()));
}

TEST_F(MapViewTest, ZoomLevelIsClampedAndTheCentreStaysPut)
{
    EXPECT_EQ(map->zoomLevel(), 13);
    map->setZoomLevel(40);
    EXPECT_EQ(map->zoomLevel(), MercatorProjection::MaximumZoomLevel);
    map->setZoomLevel(-2);
    EXPECT_EQ(map->zoomLevel(), MercatorProjection::MinimumZoomLevel);
    map->setZoomLevel(std::nan(""));
    // NaN falls to the minimum zoom rather than being kept.
    EXPECT_EQ(map->zoomLevel(), MercatorProjection::MinimumZoomLevel);
    map->setCenterCoordinate({100, 0});
    // A latitude of 100 is invalid, so the centre stays where it was.
    EXPECT_EQ(map->centerCoordinate(), MapView::DefaultCenter);
    // The centre maps to (160, 220), the middle of the 320×440 map.
    const QPointF middle = map->convertCoordinate(MapView::DefaultCenter);
    EXPECT_NEAR(middle.x(), 160, 1e-6);
    EXPECT_NEAR(middle.y(), 220, 1e-6);
}

TEST_F(MapViewTest, PinsDropOntoTheirCoordinatesAndTheirViewsAreReused)
{
    const auto a = place(0.002, 0.001, QStringLiteral("甲"));
    const auto b = place(-0.003, -0.002, QStringLiteral("乙"));
    map->addAnnotations({a, b});
    EXPECT_EQ(delegate.created, 2);
    // didAddAnnotationViews reported both views, whether they came in one call or in several.
    EXPECT_EQ(delegate.added, 2);
    AnnotationView *viewA = map->viewForAnnotation(a);
    AnnotationView *viewB = map->viewForAnnotation(b);
    ASSERT_NE(viewA, nullptr);
    // A dropping pin starts with a negative drop offset.
    EXPECT_LT(viewA->dropOffset(), 0) << "a dropping pin starts above its place";
    ASSERT_TRUE(landed(viewA));
    ASSERT_TRUE(landed(map->viewForAnnotation(b)));
    for (const auto &annotation : {a, b}) {
        const QPointF expected = map->convertCoordinate(annotation->coordinate());
        const QPointF foot = footOf(map->viewForAnnotation(annotation));
        EXPECT_NEAR(foot.x(), expected.x(), 1.0);
        EXPECT_NEAR(foot.y(), expected.y(), 1.0);
    }

    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().isEmpty());
    // Removed annotations hide their views and keep them for reuse.
    EXPECT_TRUE(viewA->isHidden());
    const auto c = place(0.001, 0.001, QStringLiteral("丙"));
    map->addAnnotation(c);
    EXPECT_EQ(delegate.created, 2) << "a removed pin's view serves the next annotation";
    AnnotationView *viewC = map->viewForAnnotation(c);
    EXPECT_TRUE(viewC == viewA || viewC == viewB);
    EXPECT_EQ(viewC->annotation(), c);
    EXPECT_FALSE(viewC->isHidden());
    EXPECT_EQ(map->annotations().size(), 1);
    // Views are pooled by identifier; nothing was ever queued under "other".
    EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("other")), nullptr);
}

TEST_F(MapViewTest, WithoutADelegateViewTheMapShowsAPlainPin)
{
    map->setDelegate(nullptr);
    const auto a = place(0, 0, QStringLiteral("甲"));
    map->addAnnotation(a);
    auto *pin = qobject_cast<PinAnnotationView *>(map->viewForAnnotation(a));
    ASSERT_NE(pin, nullptr);
    // With no delegate the map makes a red PinAnnotationView itself.
    EXPECT_EQ(pin->pinColor(), PinAnnotationView::PinColor::Red);
    map->addAnnotation(a);
    // Adding the same annotation a second time leaves one entry.
    EXPECT_EQ(map->annotations().size(), 1) << "an annotation is on the map once";
}

TEST_F(MapViewTest, TappingAPinSelectsItShowsItsTitleAndBringsItToTheFront)
{
    // Makes a selected pin rise above the pins that overlap it.
    map->setIsSelectedAnnotationViewFront(true);
    // Two pins on one spot: the later one lies on top.
    const auto under = place(0, 0, QStringLiteral("下面的店"));
    const auto over = place(0, 0, QStringLiteral("上面的店"));
    map->addAnnotations({under, over});
    AnnotationView *underView = map->viewForAnnotation(under);
    ASSERT_TRUE(landed(underView) && landed(map->viewForAnnotation(over)));
    // Probes 5 points above the shared foot, inside both pins, and returns whichever widget lies
    // on top there.
    const auto topmost = [this, over] { return map->childAt(footOf(map->viewForAnnotation(over)).toPoint() - QPoint(0, 5)); };
    EXPECT_EQ(topmost(), map->viewForAnnotation(over));

    map->selectAnnotation(under);
    EXPECT_EQ(delegate.selected, underView);
    EXPECT_TRUE(underView->isSelected());
    // Selection brought the lower pin to the front.
    EXPECT_EQ(topmost(), underView);
    EXPECT_TRUE(map->calloutView()->isVisible());
    EXPECT_EQ(map->calloutView()->text(), QStringLiteral("下面的店"));
    // QRect::bottom is top + height − 1, so adding 1 puts the callout's lower edge right on the
    // pin's top.
    EXPECT_EQ(map->calloutView()->geometry().bottom() + 1, underView->y());

    // A real tap on the other pin's head moves the selection and the callout.
    AnnotationView *overView = map->viewForAnnotation(over);
    tap(overView, QPointF(overView->width() / 2.0, 5));
    EXPECT_EQ(map->selectedAnnotation(), over);
    EXPECT_FALSE(underView->isSelected());
    EXPECT_EQ(map->calloutView()->text(), QStringLiteral("上面的店"));

    // A tap on the bare map ends the selection.
    tap(map.get(), QPointF(20, 20));
    EXPECT_EQ(map->selectedAnnotation(), nullptr);
    EXPECT_FALSE(map->calloutView()->isVisible());
}

TEST_F(MapViewTest, DraggingMovesTheMapAndOnlyDraggablePins)
{
    const auto fixed = place(0, 0, QStringLiteral("甲"));
    map->addAnnotation(fixed);
    AnnotationView *view = map->viewForAnnotation(fixed);
    ASSERT_TRUE(landed(view));
    // A drag on a pin that is not draggable moves neither the pin nor the map; the last check in
    // this test relies on the map staying put.
    drag(view, QPointF(10, 10), QPointF(60, 60));
    EXPECT_EQ(fixed->coordinate(), MapView::DefaultCenter) << "a pin that is not draggable stays";

    delegate.draggable = true;
    const auto loose = place(0.001, 0, QStringLiteral("乙"));
    map->addAnnotation(loose);
    AnnotationView *looseView = map->viewForAnnotation(loose);
    ASSERT_TRUE(landed(looseView));
    const QPointF footBefore = footOf(looseView);
    // The finger moves by (40, 20), and the pin's foot must follow it exactly.
    drag(looseView, QPointF(10, 10), QPointF(50, 30));
    EXPECT_NEAR(footOf(looseView).x(), footBefore.x() + 40, 1.0);
    EXPECT_NEAR(footOf(looseView).y(), footBefore.y() + 20, 1.0);
    // The annotation's coordinate was updated to where the pin now stands.
    const QPointF expected = map->convertCoordinate(loose->coordinate());
    EXPECT_NEAR(expected.x(), footOf(looseView).x(), 1.0);

    // The background pans: the pin stays on its coordinate as the map moves under the finger.
    drag(map.get(), QPointF(200, 300), QPointF(150, 250));
    // The finger moved up and left: the map shows more of the south-east.
    EXPECT_LT(map->centerCoordinate().latitude, MapView::DefaultCenter.latitude);
    EXPECT_GT(map->centerCoordinate().longitude, MapView::DefaultCenter.longitude);
    const QPointF moved = footOf(view);
    const QPointF projected = map->convertCoordinate(fixed->coordinate());
    EXPECT_NEAR(moved.x(), projected.x(), 1.0);
    EXPECT_NEAR(moved.y(), projected.y(), 1.0);
    // The fixed pin started at the centre, x 160, and moved 50 left with the map.
    EXPECT_NEAR(projected.x(), 160 - 50, 1.0);
}

TEST_F(MapViewTest, TrackingModesDecideWhetherTheMapFollowsAndShowsTheHeading)
{
    UserLocation here;
    here.coordinate = LocationCoordinate{38.05, 114.52};
    here.heading = 90;
    map->setShowsUserLocation(true);
    // Still in the default mode, where updates move the marker but not the map.
    map->updateLocationData(here);
    EXPECT_EQ(map->centerCoordinate(), MapView::DefaultCenter) << "mode 0 leaves the map where it is";
    UserLocationView *marker = map->userLocationView();
    ASSERT_TRUE(marker->isVisible());
    const QPointF markerCentre = QRectF(marker->geometry()).center();
    const QPointF expected = map->convertCoordinate(*here.coordinate);
    EXPECT_NEAR(markerCentre.x(), expected.x(), 1.0);
    EXPECT_NEAR(markerCentre.y(), expected.y(), 1.0);
    // No heading is shown outside FollowWithHeading.
    EXPECT_FALSE(marker->shownHeading());

    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    // Switching to Follow re-centres on the last known location straight away.
    EXPECT_EQ(map->centerCoordinate(), *here.coordinate);
    EXPECT_FALSE(marker->shownHeading());

    map->setUserTrackingMode(MapView::UserTrackingMode::FollowWithHeading);
    here.coordinate = LocationCoordinate{38.06, 114.53};
    map->updateLocationData(here);
    EXPECT_EQ(map->centerCoordinate(), *here.coordinate);
    // Only FollowWithHeading shows the 90-degree heading.
    EXPECT_EQ(marker->shownHeading(), 90.0);

    map->setShowsUserLocation(false);
    EXPECT_FALSE(marker->isVisible());

    // A record without a position shows no marker; an impossible one is ignored.
    auto fresh = std::make_unique<MapView>();
    fresh->setShowsUserLocation(true);
    fresh->updateLocationData(UserLocation{});
    // The fresh map is never shown, so visibility is checked relative to the map itself.
    EXPECT_FALSE(fresh->userLocationView()->isVisibleTo(fresh.get()));
    UserLocation impossible;
    impossible.coordinate = LocationCoordinate{200, 0};
    map->updateLocationData(impossible);
    // The invalid record is dropped and the last valid location stays.
    EXPECT_EQ(map->userLocation().coordinate, here.coordinate);
}

} // namespace
