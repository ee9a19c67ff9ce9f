/*
 * Keeps the view state as a centre coordinate and a zoom level, and converts between coordinates
 * and widget points through Mercator world points at that level. Each annotation gets a view from
 * the delegate, or a default pin, which becomes a child of the map. Removed views go into pools
 * keyed by reuse identifier. setCenterCoordinate, setZoomLevel and a resize each run layoutAll,
 * which places the annotation views, the user-location marker and the callout. One annotation at a
 * time is selected, and the callout follows its view.
 */
#include "platform/map/MapView.h"

#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/private/MercatorProjection.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/core/TimeScale.h"
#include "platform/map/UserLocationView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

const LocationCoordinate MapView::DefaultCenter{38.0428, 114.5149};

namespace {
// A press must move this many points, summed over both axes, before it becomes a pan; smaller
// moves still count as a click.
constexpr double kPanSlop = 4;
constexpr int kScaleMaxWidth = 100;
constexpr int kCalloutMargin = 10;
// One notch of a mouse wheel (120 eighths of a degree) zooms half a level.
constexpr double kLevelsPerWheelNotch = 0.5;
const QString kDefaultPinIdentifier = QStringLiteral("MapViewDefaultPin");

// The longest "nice" length (1, 2 or 5 times a power of ten) of at most the given metres.
double niceLength(double meters)
{
    // The largest power of ten not above the length, for example 100 for 340 metres, of which 200
    // is the first step that fits.
    const double power = std::pow(10.0, std::floor(std::log10(meters)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= meters)
            return step * power;
    }
    return power;
}

QString lengthText(double meters)
{
    if (meters >= 1000)
        return QStringLiteral("%1公里").arg(meters / 1000);
    return QStringLiteral("%1米").arg(meters);
}
}

MapView::MapView(QWidget *parent)
    : QWidget(parent)
    , m_callout(new CalloutView(this))
    , m_userLocationView(new UserLocationView(this))
{
    m_callout->hide();
    m_userLocationView->hide();
}

MapView::~MapView() = default;

void MapView::viewWillAppear()
{
    layoutAll();
}

void MapView::viewWillDisappear()
{
    // Pins still falling land at once, so the map looks settled when it shows again.
    for (const auto &view : std::as_const(m_views)) {
        if (view && view->dropOffset() != 0) {
            // Jumping to the duration applies each animation's end value, a drop offset of zero,
            // through the value handler that lays the view out.
            for (auto *animation : view->findChildren<QVariantAnimation *>())
                animation->setCurrentTime(animation->duration());
        }
    }
}

void MapView::setZoomLevel(double zoomLevel)
{
    if (!std::isfinite(zoomLevel))
        return;
    m_zoomLevel = qBound(MercatorProjection::MinimumZoomLevel, zoomLevel, MercatorProjection::MaximumZoomLevel);
    layoutAll();
}

void MapView::zoomBy(double levels, const QPointF &anchor)
{
    if (!std::isfinite(levels))
        return;
    // The coordinate under the anchor is read at the old level, before the level changes.
    const LocationCoordinate held = convertPoint(anchor);
    const double zoomLevel
        = qBound(MercatorProjection::MinimumZoomLevel, m_zoomLevel + levels, MercatorProjection::MaximumZoomLevel);
    // The held coordinate's world point at the new level, moved by the anchor's offset from the
    // widget centre, gives the new centre. The held coordinate therefore lands back under the
    // anchor; an anchor at the widget centre keeps the centre.
    const QPointF centre
        = MercatorProjection::worldPoint(held, zoomLevel) - anchor + QPointF(width() / 2.0, height() / 2.0);
    m_zoomLevel = zoomLevel;
    setCenterCoordinate(MercatorProjection::coordinate(centre, zoomLevel));
}

void MapView::setCenterCoordinate(const LocationCoordinate &center)
{
    if (!center.isValid())
        return;
    m_center = center;
    layoutAll();
}

double MapView::metersPerPoint() const
{
    return MercatorProjection::metersPerPoint(m_center.latitude, m_zoomLevel);
}

QPointF MapView::convertCoordinate(const LocationCoordinate &coordinate) const
{
    // A coordinate equal to the centre maps to the widget's middle, for example (200, 150) in a
    // 400 by 300 map.
    return MercatorProjection::worldPoint(coordinate, m_zoomLevel)
        - MercatorProjection::worldPoint(m_center, m_zoomLevel) + QPointF(width() / 2.0, height() / 2.0);
}

LocationCoordinate MapView::convertPoint(const QPointF &point) const
{
    return MercatorProjection::coordinate(
        MercatorProjection::worldPoint(m_center, m_zoomLevel) + point - QPointF(width() / 2.0, height() / 2.0),
        m_zoomLevel);
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    addAnnotations({annotation});
}

void MapView::addAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations)
{
    QList<AnnotationView *> added;
    for (const auto &annotation : annotations) {
        // Null annotations and ones already on the map are skipped, so adding an annotation twice
        // makes no second view.
        if (!annotation || m_views.contains(annotation.get()))
            continue;
        m_annotations.append(annotation);
        AnnotationView *view = makeView(annotation);
        m_views.insert(annotation.get(), view);
        adopt(view);
        added.append(view);
    }
    m_userLocationView->raise();
    m_callout->raise();
    // The delegate hears once per call, with only the views this call added, and not at all when
    // none was added.
    if (!added.isEmpty() && m_delegate)
        m_delegate->didAddAnnotationViews(this, added);
}

AnnotationView *MapView::makeView(const std::shared_ptr<PointAnnotation> &annotation)
{
    AnnotationView *view = m_delegate ? m_delegate->viewForAnnotation(this, annotation) : nullptr;
    // A view already showing another annotation cannot show this one too.
    const bool inUse = view && view->annotation() && view->annotation() != annotation
        && m_views.value(view->annotation().get()) == view;
    // A missing or busy view is replaced by a default pin, which gets its parent in adopt.
    if (!view || inUse) {
        auto *pin = new PinAnnotationView(annotation, kDefaultPinIdentifier);
        view = pin;
    }
    view->setAnnotation(annotation);
    // A view handed out again must leave every pool, or a later dequeue could give it to a second
    // annotation.
    for (auto &queue : m_reusable)
        queue.removeAll(view);
    return view;
}

void MapView::adopt(AnnotationView *view)
{
    // Connections are made only when the view becomes the map's child, so a pooled view that comes
    // back is not connected twice.
    if (view->parentWidget() != this) {
        view->setParent(this);
        connect(view, &AnnotationView::tapped, this, &MapView::onViewTapped);
        connect(view, &AnnotationView::draggedBy, this, &MapView::onViewDragged);
        connect(view, &AnnotationView::geometryInvalidated, this, &MapView::layoutAnnotationView);
    }
    view->setSelected(false);
    view->setDropOffset(0);
    layoutAnnotationView(view);
    view->show();
    view->raise();
    if (auto *pin = qobject_cast<PinAnnotationView *>(view); pin && pin->animatesDrop())
        dropIn(view);
}

void MapView::dropIn(AnnotationView *view)
{
    auto *animation = new QVariantAnimation(view);
    // The start offset puts the view's bottom edge at the map's top edge. For example, a view at y
    // 120 and 40 high starts 160 points up.
    const double start = -(view->y() + view->height());
    animation->setStartValue(start);
    animation->setEndValue(0.0);
    animation->setDuration(TimeScale::milliseconds(DropSeconds));
    animation->setEasingCurve(QEasingCurve::InQuad);
    view->setDropOffset(start);
    layoutAnnotationView(view);
    connect(animation, &QVariantAnimation::valueChanged, view, [this, view](const QVariant &value) {
        view->setDropOffset(value.toDouble());
        layoutAnnotationView(view);
    });
    // The animation is a child of the view and deletes itself once stopped; retire and
    // viewWillDisappear find it there.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const QList<std::shared_ptr<PointAnnotation>> &annotations)
{
    // The caller may pass annotations() itself, which changes below.
    const QList<std::shared_ptr<PointAnnotation>> gone = annotations;
    // Each annotation is deselected before its view is taken out, so the delegate's deselect
    // callback still gets the view.
    for (const auto &annotation : gone) {
        if (!annotation || !m_views.contains(annotation.get()))
            continue;
        if (m_selected == annotation)
            deselectAnnotation(annotation);
        AnnotationView *view = m_views.take(annotation.get());
        m_annotations.removeAll(annotation);
        if (view)
            retire(view);
    }
}

void MapView::retire(AnnotationView *view)
{
    // Stopping a drop also deletes its animation, so no later value moves the pooled view.
    for (auto *animation : view->findChildren<QVariantAnimation *>())
        animation->stop();
    view->hide();
    // With no annotation, the view is skipped by layout and by makeView's busy check.
    view->setAnnotation(nullptr);
    view->setSelected(false);
    view->setDropOffset(0);
    m_reusable[view->reuseIdentifier()].append(view);
}

AnnotationView *MapView::viewForAnnotation(const std::shared_ptr<PointAnnotation> &annotation) const
{
    return annotation ? m_views.value(annotation.get()).data() : nullptr;
}

AnnotationView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    auto queue = m_reusable.find(identifier);
    // Entries whose view was destroyed are null and are dropped on the way; the most recently
    // retired view comes out first.
    while (queue != m_reusable.end() && !queue->isEmpty()) {
        if (AnnotationView *view = queue->takeLast())
            return view;
    }
    return nullptr;
}

void MapView::selectAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    AnnotationView *view = viewForAnnotation(annotation);
    // An annotation not on the map, or the one already selected, changes nothing.
    if (!view || m_selected == annotation)
        return;
    if (m_selected)
        deselectAnnotation(m_selected);
    m_selected = annotation;
    view->setSelected(true);
    // Raising the view would cover the marker, so the marker is raised after it.
    if (m_selectedFront) {
        view->raise();
        m_userLocationView->raise();
    }
    if (view->canShowCallout()) {
        m_callout->setText(annotation->title(), width() - 2 * kCalloutMargin);
        m_callout->show();
        m_callout->raise();
        // The callout is shown before layout because layoutCallout skips a hidden callout;
        // revealCallout then reads the placed geometry.
        layoutCallout();
        revealCallout();
    }
    if (m_delegate)
        m_delegate->didSelectAnnotationView(this, view);
}

void MapView::deselectAnnotation(const std::shared_ptr<PointAnnotation> &annotation)
{
    if (!annotation || m_selected != annotation)
        return;
    // The argument may be m_selected itself.
    const std::shared_ptr<PointAnnotation> deselected = std::exchange(m_selected, nullptr);
    m_callout->hide();
    if (AnnotationView *view = viewForAnnotation(deselected)) {
        view->setSelected(false);
        if (m_delegate)
            m_delegate->didDeselectAnnotationView(this, view);
    }
}

void MapView::setShowsUserLocation(bool shows)
{
    m_showsUserLocation = shows;
    layoutUserLocation();
}

void MapView::setUserTrackingMode(UserTrackingMode mode)
{
    m_trackingMode = mode;
    followUser();
    layoutUserLocation();
}

void MapView::updateLocationData(const UserLocation &userLocation)
{
    // A record without a coordinate is accepted and hides the marker; an invalid coordinate drops
    // the whole record.
    if (userLocation.coordinate && !userLocation.coordinate->isValid())
        return;
    m_userLocation = userLocation;
    // When the map recentres, layoutAll has already placed the marker.
    if (!followUser())
        layoutUserLocation();
}

bool MapView::followUser()
{
    if (m_trackingMode == UserTrackingMode::None || !m_userLocation.coordinate)
        return false;
    // The map does not recentre when it already looks at the position, which saves a full layout.
    if (*m_userLocation.coordinate == m_center)
        return false;
    setCenterCoordinate(*m_userLocation.coordinate);
    return true;
}

void MapView::layoutAnnotationView(AnnotationView *view)
{
    if (!view || !view->annotation())
        return;
    const QPointF anchor = convertCoordinate(view->annotation()->coordinate());
    // For example, anchor (100, 200), centre offset (0, -15) and no drop give a centre of (100,
    // 185), and a 20 by 30 view goes to (90, 170).
    const QPointF centre = anchor + view->centerOffset() + QPointF(0, view->dropOffset());
    view->move(QPointF(centre.x() - view->width() / 2.0, centre.y() - view->height() / 2.0).toPoint());
    if (m_selected == view->annotation())
        layoutCallout();
}

void MapView::layoutAll()
{
    for (const auto &view : std::as_const(m_views))
        layoutAnnotationView(view);
    layoutUserLocation();
    layoutCallout();
    update();
}

void MapView::layoutUserLocation()
{
    const bool visible = m_showsUserLocation && m_userLocation.coordinate;
    m_userLocationView->setVisible(visible);
    if (!visible)
        return;
    const QPointF point = convertCoordinate(*m_userLocation.coordinate);
    m_userLocationView->move((point - QPointF(UserLocationView::Size / 2.0, UserLocationView::Size / 2.0)).toPoint());
    // Only the heading-following mode passes a heading; the other modes pass none.
    m_userLocationView->setShownHeading(
        m_trackingMode == UserTrackingMode::FollowWithHeading ? m_userLocation.heading : std::nullopt);
    m_userLocationView->raise();
}

void MapView::layoutCallout()
{
    AnnotationView *view = viewForAnnotation(m_selected);
    if (!view || m_callout->isHidden())
        return;
    // Centred over the view with its bottom on the view's top, so the tip points at the top
    // middle; integer halves can shift it by a point.
    m_callout->move(view->x() + view->width() / 2 - m_callout->width() / 2, view->y() - m_callout->height());
}

void MapView::revealCallout()
{
    // Like the platform's map, the map moves just enough to show a callout that would stick out.
    const QRect area = rect().marginsRemoved({kCalloutMargin, kCalloutMargin, kCalloutMargin, kCalloutMargin});
    const QRect callout = m_callout->geometry();
    const auto overflow = [](int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow)
            return low - areaLow;
        // Overflow on the high side is capped by the room on the low side. For example, callout
        // left 100 and right 330 against an area from 10 to 309 gives min(21, 90) = 21.
        return high > areaHigh ? std::min(high - areaHigh, low - areaLow) : 0;
    };
    const QPointF shift(overflow(callout.left(), callout.right(), area.left(), area.right()),
                        overflow(callout.top(), callout.bottom(), area.top(), area.bottom()));
    if (shift.isNull())
        return;
    // Moving the centre by the shift moves the content the other way, so a shift of -6 in x brings
    // a callout at left 4 to left 10.
    setCenterCoordinate(convertPoint(QPointF(width() / 2.0, height() / 2.0) + shift));
}

void MapView::onViewTapped(AnnotationView *view)
{
    selectAnnotation(view->annotation());
}

void MapView::onViewDragged(AnnotationView *view, const QPointF &distance)
{
    if (!view->annotation() || !view->isDraggable())
        return;
    // The anchor moves by the finger's distance and is turned back into a coordinate, which
    // becomes the annotation's new coordinate.
    const QPointF anchor = convertCoordinate(view->annotation()->coordinate()) + distance;
    view->annotation()->setCoordinate(convertPoint(anchor));
    layoutAnnotationView(view);
}

void MapView::resizeEvent(QResizeEvent *)
{
    layoutAll();
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    // Only a left press can pan, and the centre at the press is kept for the moves.
    m_pressed = event->button() == Qt::LeftButton;
    m_panning = false;
    m_panStart = event->position();
    m_panStartCenter = m_center;
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_panStart;
    if (!m_panning && moved.manhattanLength() < kPanSlop)
        return;
    m_panning = true;
    // Each move pans from the centre at the press by the total movement, so per-move rounding does
    // not add up. The world point moves against the pointer so the content follows it.
    const QPointF world = MercatorProjection::worldPoint(m_panStartCenter, m_zoomLevel) - moved;
    setCenterCoordinate(MercatorProjection::coordinate(world, m_zoomLevel));
}

void MapView::mouseReleaseEvent(QMouseEvent *)
{
    // A click on the background without a pan deselects.
    if (m_pressed && !m_panning && m_selected)
        deselectAnnotation(m_selected);
    m_pressed = false;
    m_panning = false;
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Cleared so the release after the double click neither pans nor deselects.
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        zoomBy(1, event->position());
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 units, so 240 gives two notches and a zoom of one level in.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        // A purely horizontal scroll is left to the parent.
        event->ignore();
        return;
    }
    zoomBy(notches * kLevelsPerWheelNotch, event->position());
    event->accept();
}

bool MapView::event(QEvent *event)
{
    if (pinch(event))
        return true;
    return QWidget::event(event);
}

// A pinch on a touchpad comes as a native zoom gesture: its value is the change of scale, which
// is a change of zoom level of its logarithm to base two.
bool MapView::pinch(QEvent *event)
{
    if (event->type() != QEvent::NativeGesture)
        return false;
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    if (gesture->gestureType() != Qt::ZoomNativeGesture)
        return false;
    // A value of 0.25 zooms in by log2(1.25), about 0.32 levels; a value of -1 gives minus
    // infinity, which zoomBy ignores.
    zoomBy(std::log2(1 + gesture->value()), gesture->position());
    return true;
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(242, 239, 233));
    paintGraticule(painter);
    paintScale(painter);
}

void MapView::paintGraticule(QPainter &painter) const
{
    // Lines every "nice" distance of about 80 points, anchored to the world so they pan with it.
    const double spacingMeters = niceLength(metersPerPoint() * 80);
    const double spacing = spacingMeters / metersPerPoint();
    // Lines closer than 8 points are not drawn, and the negated test also drops a NaN spacing.
    if (!(spacing >= 8))
        return;
    const QPointF origin = MercatorProjection::worldPoint(m_center, m_zoomLevel) - QPointF(width() / 2.0, height() / 2.0);
    painter.setPen(QPen(QColor(225, 220, 210), 1));
    // The first line sits where the world's next multiple of the spacing enters the view, so
    // origin x 1050 and spacing 100 give lines at -50, 50, 150 and so on.
    for (double x = -std::fmod(origin.x(), spacing); x < width(); x += spacing)
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    for (double y = -std::fmod(origin.y(), spacing); y < height(); y += spacing)
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

void MapView::paintScale(QPainter &painter) const
{
    const double meters = niceLength(metersPerPoint() * kScaleMaxWidth);
    // For example, 3.4 metres per point gives 340 metres, shortened to 200 and drawn about 59
    // points long.
    const double length = meters / metersPerPoint();
    const QPointF start(10, height() - 12);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.drawLine(start, start + QPointF(length, 0));
    painter.drawLine(start, start - QPointF(0, 5));
    painter.drawLine(start + QPointF(length, 0), start + QPointF(length, -5));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // The label sits just above the bar, left-aligned.
    painter.drawText(QRectF(start.x(), start.y() - 20, 120, 14), Qt::AlignLeft | Qt::AlignVCenter, lengthText(meters));
}
