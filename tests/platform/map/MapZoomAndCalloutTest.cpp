/*
 * Drives a shown MapView through pin selection and zoom gestures and checks where things land on
 * screen. Every test starts from the fixture's 320 × 400 map at level 13. Each case resets the
 * centre, and in the zoom test the level too, because the case before may have moved or zoomed the
 * map. Positions go from map points to a coordinate with convertPoint before an action and back
 * with convertCoordinate after it, so a coordinate held across the action shows whether the map
 * shifted under it.
 */
#include "support/WaitUntil.h"

#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A shown map of 320 × 400 points at zoom level 13 over its default centre.
class MapZoomAndCalloutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map = std::make_unique<MapView>();
        map->resize(320, 400);
        map->setZoomLevel(13);
        map->show();
        // The map is shown and waited on before any test runs, so geometry and coordinate
        // conversions work on a laid-out widget.
        ASSERT_TRUE(waitUntil([&] { return map->isVisible(); }));
    }

    // Where the point's coordinate lies now, in points of the map.
    QPointF whereNow(const LocationCoordinate &coordinate) const { return map->convertCoordinate(coordinate); }

    std::unique_ptr<MapView> map;
};

// A pin whose callout would stick out of the map: selecting it moves the map so that the whole
// callout shows, and the callout still stands on its pin.
TEST_F(MapZoomAndCalloutTest, ACalloutNearAnEdgeStaysInsideTheMap)
{
    const struct
    {
        const char *where;
        QPointF foot;
    } cases[] = {
        {"left edge", {6, 200}},
        {"right edge", {316, 200}},
        {"top edge", {160, 40}},
        {"top-left corner", {2, 30}},
        {"middle", {160, 200}},
    };
    const QString title = QStringLiteral("石家庄市长安区中山东路燕赵饭庄总店");
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.where);
        // A case before may have scrolled the map to fit its callout; starting each case from the
        // default centre keeps every foot point meaning the same place.
        map->setCenterCoordinate(MapView::DefaultCenter);
        // The foot is given in map points and turned into a coordinate at this centre, so the pin
        // sits there unless selection moves the map.
        const auto annotation = std::make_shared<PointAnnotation>(map->convertPoint(testCase.foot), title);
        map->addAnnotation(annotation);
        AnnotationView *pin = map->viewForAnnotation(annotation);
        ASSERT_NE(pin, nullptr);
        pin->setCanShowCallout(true);
        map->selectAnnotation(annotation);

        const QRect callout = map->calloutView()->geometry();
        ASSERT_TRUE(map->calloutView()->isVisible());
        EXPECT_TRUE(map->rect().contains(callout)) << callout.x() << "," << callout.y() << " " << callout.width();
        // QRect::bottom() is the last row inside the rectangle, so bottom()+1 equal to the pin's
        // top means the callout touches the pin with no gap and no overlap.
        EXPECT_EQ(callout.bottom() + 1, pin->y());
        EXPECT_NEAR(callout.center().x(), pin->geometry().center().x(), 1);
        if (QLatin1String(testCase.where) == QStringLiteral("middle")) {
            EXPECT_EQ(map->centerCoordinate(), MapView::DefaultCenter) << "a callout that fits moves nothing";
        }
        map->removeAnnotation(annotation);
    }
}

// Each way a user zooms: the zoom level changes by the amount and the coordinate under the
// pointer stays under it.
TEST_F(MapZoomAndCalloutTest, TheWheelADoubleClickAndAPinchZoomAboutThePointer)
{
    const QPointF anchor(80, 300);
    const struct
    {
        const char *how;
        double levels;
        std::function<void(MapView *)> act;
    } cases[] = {
        {"wheel up one notch", 0.5,
         [&](MapView *view) {
             // An angle delta of 120 is one wheel notch in Qt, and the test expects half a zoom
             // level per notch; -240 below is two notches down, so one level.
             QWheelEvent wheel(anchor, view->mapToGlobal(anchor), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(view, &wheel);
         }},
        {"wheel down two notches", -1,
         [&](MapView *view) {
             QWheelEvent wheel(anchor, view->mapToGlobal(anchor), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(view, &wheel);
         }},
        {"double click", 1, [&](MapView *view) { QTest::mouseDClick(view, Qt::LeftButton, {}, anchor.toPoint()); }},
        {"touchpad pinch out to twice the size", 1,
         [&](MapView *view) {
             // A value of 1.0 stands for twice the size, which the test expects to be log2(2) = 1
             // level up; the -0.5 case below is half the size and one level down.
             QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, anchor,
                                       anchor, view->mapToGlobal(anchor), 1.0, {}, 0);
             QApplication::sendEvent(view, &pinch);
         }},
        {"touchpad pinch in to half the size", -1,
         [&](MapView *view) {
             QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, anchor,
                                       anchor, view->mapToGlobal(anchor), -0.5, {}, 0);
             QApplication::sendEvent(view, &pinch);
         }},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.how);
        map->setZoomLevel(13);
        map->setCenterCoordinate(MapView::DefaultCenter);
        // The coordinate under the pointer before the gesture; after it, converting that
        // coordinate back must land within 0.01 point of the anchor.
        const LocationCoordinate held = map->convertPoint(anchor);
        testCase.act(map.get());
        EXPECT_NEAR(map->zoomLevel(), 13 + testCase.levels, 1e-9);
        EXPECT_NEAR(whereNow(held).x(), anchor.x(), 0.01);
        EXPECT_NEAR(whereNow(held).y(), anchor.y(), 0.01);
    }
}

TEST_F(MapZoomAndCalloutTest, ZoomStopsAtTheProjectionsLevels)
{
    const QPoint middle(160, 200);
    // At half a level per notch, 40 notches would reach level 33; the zoom is expected to stop at
    // 19.
    for (int notch = 0; notch < 40; ++notch) {
        QWheelEvent wheel(middle, map->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &wheel);
    }
    EXPECT_EQ(map->zoomLevel(), 19);
    const LocationCoordinate centre = map->centerCoordinate();
    // A double click off centre at the top limit must neither zoom nor pan: the old centre
    // coordinate still converts to x 160, the middle of the 320-point width.
    QTest::mouseDClick(map.get(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(map->zoomLevel(), 19);
    EXPECT_NEAR(whereNow(centre).x(), 160, 0.01) << "no zoom, no move";
}

} // namespace
