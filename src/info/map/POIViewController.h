#pragma once

#include "platform/views/Button.h"
#include "platform/map/LocationCoordinate.h"
#include "platform/map/LocationServiceDelegate.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/PlaceSearchDelegate.h"
#include "platform/navigation/Screen.h"
#include "platform/views/TextField.h"

#include <QPointer>
#include <memory>

class LocationService;
class PlaceSearch;

// The nearby-place map: searches the places matching a keyword around the last reported position
// and pins each result page on the map. Made once by the convenience-services menu and shown
// again on every visit, so pins, fields, location mode and a running location service survive
// leaving the screen. While it is not shown the kit's reports reach nobody.
class POIViewController : public Screen,
                          public MapViewDelegate,
                          public PlaceSearchDelegate,
                          public LocationServiceDelegate
{
    Q_OBJECT
public:
    POIViewController();
    ~POIViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions of the interface file's controls.
    void onClickNearby();
    void onClickNearbyNextPage();
    void startLocation(QObject *sender);
    void startFollowHeading(QObject *sender);
    void startFollowing(QObject *sender);
    void stopLocation(QObject *sender);
    void textFiledReturnEditing(QObject *sender);

    // Map view delegate.
    AnnotationView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointAnnotation> &annotation) override;
    void didSelectAnnotationView(MapView *mapView, AnnotationView *view) override;
    void didAddAnnotationViews(MapView *mapView, const QList<AnnotationView *> &views) override;

    // Place search delegate.
    void onGetPoiResult(PlaceSearch *search, const PlaceSearchResult &result, int errorCode) override;

    // Location service delegate.
    void didUpdateUserLocation(const UserLocation &userLocation) override;
    void didUpdateUserHeading(const UserLocation &userLocation) override;

    MapView *mapView() const { return m_mapView; }
    PlaceSearch *placeSearch() const { return m_search.get(); }
    LocationService *locationService() const { return m_locService.get(); }
    qint32 currentPage() const { return curPage; }
    LocationCoordinate position() const { return myPosition; }

private:
    void connectControls();
    void searchNearby();
    void setDelegates(bool on);

    QPointer<MapView> m_mapView;
    QPointer<TextField> m_cityText;
    QPointer<TextField> m_keyText;
    QPointer<TextField> m_nearbyText;
    QPointer<Button> m_nextPageButton;
    QPointer<Button> startBtn;
    QPointer<Button> stopBtn;
    std::unique_ptr<PlaceSearch> m_search;
    std::unique_ptr<LocationService> m_locService;
    qint32 curPage = 0;
    LocationCoordinate myPosition;
};
