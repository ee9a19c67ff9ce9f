#pragma once

#include "platform/map/LocationCoordinate.h"
#include "platform/map/UserLocation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class AnnotationView;
class CalloutView;
class MapViewDelegate;
class PointAnnotation;
class UserLocationView;

// A map: a plain projected background (spherical Mercator, no tiles) with a graticule and a scale
// bar, point annotations shown through reusable annotation views, a callout on the selected one,
// and the device's position with three tracking modes. Dragging the background pans the map; the
// wheel, a double click (in, one level) and a touchpad's pinch zoom it about the point under the pointer.
// Coordinates are used as given. The host screen forwards its appear and disappear events.
class MapView : public QWidget
{
    Q_OBJECT
public:
    enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

    // Where a new map looks until it is moved.
    static const LocationCoordinate DefaultCenter;
    static constexpr double DefaultZoomLevel = 12;
    static constexpr double DropSeconds = 0.3;

    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    // Not retained: the owner clears it before it goes.
    MapViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    void viewWillAppear();
    void viewWillDisappear();

    double zoomLevel() const { return m_zoomLevel; }
    // Clamped to the levels of the projection.
    void setZoomLevel(double zoomLevel);
    // Zooms by the levels given (negative: out), the coordinate under the point staying put.
    void zoomBy(double levels, const QPointF &anchor);
    LocationCoordinate centerCoordinate() const { return m_center; }
    void setCenterCoordinate(const LocationCoordinate &center);
    // Ground metres per point at the centre.
    double metersPerPoint() const;
    QPointF convertCoordinate(const LocationCoordinate &coordinate) const;
    LocationCoordinate convertPoint(const QPointF &point) const;

    // Annotations, in the order added.
    QList<std::shared_ptr<PointAnnotation>> annotations() const { return m_annotations; }
    void addAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    void addAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations);
    void removeAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    void removeAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations);
    // The view showing an annotation, if it is on the map.
    AnnotationView *viewForAnnotation(const std::shared_ptr<PointAnnotation> &annotation) const;
    // A view whose annotation was removed, kept under its identifier; none when there is none.
    AnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

    void selectAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    void deselectAnnotation(const std::shared_ptr<PointAnnotation> &annotation);
    std::shared_ptr<PointAnnotation> selectedAnnotation() const { return m_selected; }
    CalloutView *calloutView() const { return m_callout; }
    // The selected annotation's view is drawn above the others.
    bool isSelectedAnnotationViewFront() const { return m_selectedFront; }
    void setIsSelectedAnnotationViewFront(bool front) { m_selectedFront = front; }

    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    UserTrackingMode userTrackingMode() const { return m_trackingMode; }
    void setUserTrackingMode(UserTrackingMode mode);
    // Takes the location service's record: moves the marker, and the map when it follows.
    void updateLocationData(const UserLocation &userLocation);
    UserLocation userLocation() const { return m_userLocation; }
    // The marker, shown while the map shows the user's location and a position is known.
    UserLocationView *userLocationView() const { return m_userLocationView; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    AnnotationView *makeView(const std::shared_ptr<PointAnnotation> &annotation);
    void adopt(AnnotationView *view);
    void dropIn(AnnotationView *view);
    void retire(AnnotationView *view);
    void layoutAnnotationView(AnnotationView *view);
    void layoutAll();
    void layoutUserLocation();
    void layoutCallout();
    void revealCallout();
    bool pinch(QEvent *event);
    bool followUser();
    void onViewTapped(AnnotationView *view);
    void onViewDragged(AnnotationView *view, const QPointF &distance);
    void paintGraticule(QPainter &painter) const;
    void paintScale(QPainter &painter) const;

    MapViewDelegate *m_delegate = nullptr;
    LocationCoordinate m_center = DefaultCenter;
    double m_zoomLevel = DefaultZoomLevel;
    QList<std::shared_ptr<PointAnnotation>> m_annotations;
    QHash<const PointAnnotation *, QPointer<AnnotationView>> m_views;
    QHash<QString, QList<QPointer<AnnotationView>>> m_reusable;
    std::shared_ptr<PointAnnotation> m_selected;
    CalloutView *m_callout = nullptr;
    bool m_selectedFront = false;
    bool m_showsUserLocation = false;
    UserTrackingMode m_trackingMode = UserTrackingMode::None;
    UserLocation m_userLocation;
    UserLocationView *m_userLocationView = nullptr;
    QPointF m_panStart;
    LocationCoordinate m_panStartCenter;
    bool m_panning = false;
    bool m_pressed = false;
};
