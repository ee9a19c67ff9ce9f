/*
 * Builds the nearby-place map from an interface file, swapping the file's placeholder for a live
 * map and wiring the file's buttons and text fields to the actions. The location buttons switch
 * the map between plain, following and compass tracking. Each location report stores the last
 * coordinate, which the nearby search uses as its centre with a fixed radius and page size.
 * Results arrive in onGetPoiResult, which replaces all pins with the page's places. Delegates are
 * set only between viewWillAppear and viewWillDisappear, and loadView must run before viewDidLoad,
 * which uses the map.
 */
#include "info/map/POIViewController.h"

#include "platform/views/AlertView.h"
#include "platform/map/AnnotationView.h"
#include "platform/views/Button.h"
#include "platform/core/Device.h"
#include "platform/map/LocationService.h"
#include "platform/map/MapView.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PlaceSearch.h"
#include "platform/map/PlaceSearchResult.h"
#include "platform/map/PointAnnotation.h"
#include "platform/core/SystemLog.h"
#include "platform/views/TextField.h"

#include <QLayout>

namespace {
// Reuse key shared by every pin view, so dequeued views are always pin views made below.
const QString kPinIdentifier = QStringLiteral("POIPinAnnotation");
constexpr double kZoomLevel = 13;
// Each search page asks for at most 10 places within the radius that follows.
constexpr int kPageCapacity = 10;
constexpr int kRadius = 1000;

void showNotice(const QString &message)
{
    // One alert with a single confirm button, used for every search error notice.
    auto *alert = new AlertView(QStringLiteral("提示"), message, {}, QStringLiteral("确定"));
    alert->show();
}

// The interface file holds a plain placeholder where the map goes.
MapView *mapInPlaceOf(QWidget *root, QWidget *placeholder)
{
    // The map takes the placeholder's parent, or fills the root when the file has no placeholder.
    auto *map = new MapView(placeholder ? placeholder->parentWidget() : root);
    // Takes the placeholder's object name, so later lookups by "_mapView" find the map.
    map->setObjectName(QStringLiteral("_mapView"));
    if (!placeholder) {
        map->setGeometry(root->rect());
        return map;
    }
    map->setGeometry(placeholder->geometry());
    QLayout *layout = placeholder->parentWidget() ? placeholder->parentWidget()->layout() : nullptr;
    // The layout hands back the item that held the placeholder.
    QLayoutItem *replaced = layout ? layout->replaceWidget(placeholder, map) : nullptr;
    // Without a layout, stacking the map just under the placeholder keeps the placeholder's place
    // among its siblings once the placeholder is deleted.
    if (!replaced)
        map->stackUnder(placeholder);
    // The caller owns the returned layout item; deleting null is a no-op.
    delete replaced;
    delete placeholder;
    return map;
}
}

POIViewController::POIViewController() = default;

POIViewController::~POIViewController()
{
    // The map may outlive the screen, so its delegate is cleared to stop calls into a destroyed
    // object; the guarded pointer is null if the map is already gone.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

void POIViewController::loadView()
{
    QWidget *root = loadInterface(QStringLiteral("POIViewController"));
    // The map must exist before viewDidLoad, which sets its zoom without a null check.
    m_mapView = mapInPlaceOf(root, outlet<QWidget>(QStringLiteral("_mapView")));
    m_cityText = outlet<TextField>(QStringLiteral("_cityText"));
    m_keyText = outlet<TextField>(QStringLiteral("_keyText"));
    m_nearbyText = outlet<TextField>(QStringLiteral("_nearbyText"));
    m_nextPageButton = outlet<Button>(QStringLiteral("_nextPageButton"));
    startBtn = outlet<Button>(QStringLiteral("startBtn"));
    stopBtn = outlet<Button>(QStringLiteral("stopBtn"));
    // Runs after the outlets are read, because the text-field connections use the stored field
    // pointers.
    connectControls();
}

void POIViewController::connectControls()
{
    // Missing buttons are skipped, and each action gets the tapped button as its sender.
    const auto onTap = [this](const QString &name, auto action) {
        if (auto *button = outlet<Button>(name))
            connect(button, &Button::clicked, this, [this, button, action] { action(button); });
    };
    onTap(QStringLiteral("nearbyButton"), [this](QObject *) { onClickNearby(); });
    onTap(QStringLiteral("_nextPageButton"), [this](QObject *) { onClickNearbyNextPage(); });
    onTap(QStringLiteral("startBtn"), [this](QObject *sender) { startLocation(sender); });
    onTap(QStringLiteral("followButton"), [this](QObject *sender) { startFollowing(sender); });
    onTap(QStringLiteral("headingButton"), [this](QObject *sender) { startFollowHeading(sender); });
    onTap(QStringLiteral("stopBtn"), [this](QObject *sender) { stopLocation(sender); });
    // Guarded pointers may be null when the file lacks a field; those fields are skipped.
    for (TextField *field : {m_cityText.data(), m_keyText.data(), m_nearbyText.data()}) {
        if (field)
            connect(field, &TextField::editingDidEndOnExit, this, [this, field] { textFiledReturnEditing(field); });
    }
}

void POIViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    // From here on the one navigation bar stays opaque, for every screen.
    if (Device::systemVersionAtLeast(QStringLiteral("7.0")) && navigationController())
        navigationController()->navigationBar()->setTranslucent(false);
    // Search and location service are made here, because setDelegates dereferences both when the
    // screen appears.
    m_search = std::make_unique<PlaceSearch>();
    if (m_cityText)
        m_cityText->setText(QStringLiteral("北京"));
    if (m_keyText)
        m_keyText->setText(QStringLiteral("餐厅"));
    m_mapView->setZoomLevel(kZoomLevel);
    // Next page stays off until a search has been accepted.
    if (m_nextPageButton)
        m_nextPageButton->setEnabled(false);
    m_mapView->setIsSelectedAnnotationViewFront(true);
    m_locService = std::make_unique<LocationService>();
}

void POIViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    m_mapView->viewWillAppear();
    // Delegates are attached only while shown, so reports arriving while hidden reach nobody.
    setDelegates(true);
}

void POIViewController::viewWillDisappear(bool animated)
{
    Screen::viewWillDisappear(animated);
    m_mapView->viewWillDisappear();
    setDelegates(false);
}

void POIViewController::setDelegates(bool on)
{
    m_mapView->setDelegate(on ? this : nullptr);
    m_search->setDelegate(on ? this : nullptr);
    m_locService->setDelegate(on ? this : nullptr);
}

void POIViewController::startLocation(QObject *)
{
    SystemLog::write(QStringLiteral("进入普通定位态"));
    // Plain mode starts the location service, so that position reports reach
    // didUpdateUserLocation.
    m_locService->startUserLocationService();
    m_mapView->setShowsUserLocation(false);
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::None);
    m_mapView->setShowsUserLocation(true);
}

void POIViewController::startFollowHeading(QObject *)
{
    SystemLog::write(QStringLiteral("进入罗盘态"));
    // Unlike the other location buttons, compass mode does not start the location service itself.
    m_mapView->setShowsUserLocation(false);
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::FollowWithHeading);
    m_mapView->setShowsUserLocation(true);
}

void POIViewController::startFollowing(QObject *)
{
    SystemLog::write(QStringLiteral("进入跟随态"));
    m_locService->startUserLocationService();
    m_mapView->setShowsUserLocation(false);
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    m_mapView->setShowsUserLocation(true);
}

void POIViewController::stopLocation(QObject *)
{
    // Stopping keeps myPosition, so later searches still use the last reported coordinate.
    m_locService->stopUserLocationService();
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::None);
    m_mapView->setShowsUserLocation(false);
}

void POIViewController::textFiledReturnEditing(QObject *sender)
{
    if (auto *field = qobject_cast<TextField *>(sender))
        field->resignFirstResponder();
}

void POIViewController::didUpdateUserLocation(const UserLocation &userLocation)
{
    // A report without a coordinate keeps the previous position, and before any report the search
    // uses the default-constructed coordinate.
    if (userLocation.coordinate)
        myPosition = *userLocation.coordinate;
    SystemLog::write(QStringLiteral("aa"));
    SystemLog::write(QString::asprintf("didUpdateUserLocation lat %f,long %f", myPosition.latitude, myPosition.longitude));
    m_mapView->updateLocationData(userLocation);
}

void POIViewController::didUpdateUserHeading(const UserLocation &userLocation)
{
    m_mapView->updateLocationData(userLocation);
    // A report without a heading logs -1.
    SystemLog::write(QStringLiteral("heading is %1").arg(userLocation.heading.value_or(-1)));
}

void POIViewController::onClickNearby()
{
    // A new search restarts at page 0; two next-page taps then ask for pages 1 and 2.
    curPage = 0;
    if (m_nearbyText)
        m_nearbyText->resignFirstResponder();
    searchNearby();
}

void POIViewController::onClickNearbyNextPage()
{
    // The page advances before the request, so a rejected request still leaves curPage raised.
    ++curPage;
    searchNearby();
}

void POIViewController::searchNearby()
{
    NearbySearchOption option;
    option.pageIndex = curPage;
    option.pageCapacity = kPageCapacity;
    option.location = myPosition;
    option.radius = kRadius;
    option.keyword = m_nearbyText ? m_nearbyText->text() : QString();
    // Acceptance only means the request was sent; results come later through onGetPoiResult. Next
    // page is enabled only when the request was accepted.
    const bool accepted = m_search->poiSearchNearBy(option);
    if (m_nextPageButton)
        m_nextPageButton->setEnabled(accepted);
    SystemLog::write(accepted ? QStringLiteral("search success.") : QStringLiteral("search failed!"));
}

void POIViewController::onGetPoiResult(PlaceSearch *, const PlaceSearchResult &result, int errorCode)
{
    if (errorCode == PlaceSearch::NoError) {
        // All earlier pins are removed first, so the map shows only the current page.
        m_mapView->removeAnnotations(m_mapView->annotations());
        for (const Place &place : result.places)
            m_mapView->addAnnotation(std::make_shared<PointAnnotation>(place.coordinate, place.name));
    } else if (errorCode == PlaceSearch::AmbiguousStartPoint) {
        SystemLog::write(QStringLiteral("起始点有歧义"));
        showNotice(QStringLiteral("请先进行定位"));
    } else {
        SystemLog::write(QStringLiteral("抱歉，未找到结果"));
        showNotice(QStringLiteral("抱歉，未找到结果，请先进行定位"));
    }
}

AnnotationView *POIViewController::viewForAnnotation(MapView *mapView, const std::shared_ptr<PointAnnotation> &annotation)
{
    AnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(kPinIdentifier);
    // A new red pin with a drop animation is made only when no view is free for reuse.
    if (!view) {
        auto *pin = new PinAnnotationView(annotation, kPinIdentifier);
        pin->setPinColor(PinAnnotationView::PinColor::Red);
        pin->setAnimatesDrop(true);
        view = pin;
    }
    // The pin's foot stands on the coordinate.
    view->setCenterOffset(QPointF(0, -view->height() * 0.5));
    // A reused view still holds its old place, so the current annotation is set on every call.
    view->setAnnotation(annotation);
    view->setCanShowCallout(true);
    view->setDraggable(false);
    return view;
}

void POIViewController::didSelectAnnotationView(MapView *mapView, AnnotationView *view)
{
    // Raising the selected view and then redrawing the map keeps its callout above the
    // neighbouring pins.
    view->raise();
    mapView->update();
}

void POIViewController::didAddAnnotationViews(MapView *, const QList<AnnotationView *> &)
{
    SystemLog::write(QStringLiteral("didAddAnnotationViews"));
}
