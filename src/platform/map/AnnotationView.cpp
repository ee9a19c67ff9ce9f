/*
 * Turns mouse input on an annotation's view into tapped and draggedBy signals for the map view. It
 * also asks the map to place the view again when its centre offset changes. A left press arms the
 * view. Moves past the slop become a drag, but only on a draggable view, and a release inside the
 * view without a drag is a tap.
 */
#include "platform/map/AnnotationView.h"

#include "platform/map/PointAnnotation.h"

#include <QMouseEvent>

namespace {
// A finger moving less than this is still a tap.
constexpr double kTapSlop = 4;
}

AnnotationView::AnnotationView(std::shared_ptr<PointAnnotation> annotation, const QString &reuseIdentifier,
                               QWidget *parent)
    : QWidget(parent)
    , m_annotation(std::move(annotation))
    , m_reuseIdentifier(reuseIdentifier)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

AnnotationView::~AnnotationView() = default;

void AnnotationView::setCenterOffset(const QPointF &offset)
{
    m_centerOffset = offset;
    // Emitted so the map moves the view to its new centre at once.
    Q_EMIT geometryInvalidated(this);
}

void AnnotationView::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void AnnotationView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_dragging = false;
    m_pressGlobal = event->globalPosition();
    m_lastGlobal = m_pressGlobal;
    // Accepting the press keeps it from reaching the map widget beneath.
    event->accept();
}

void AnnotationView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_draggable)
        return;
    // Global positions: the view moves under the finger while it is dragged.
    if (!m_dragging && (event->globalPosition() - m_pressGlobal).manhattanLength() < kTapSlop)
        return;
    // From here on, each move reports the distance since the previous report. For example, with a
    // press at 0, moves to 2, 5 and 8 points right report nothing, then 5, then 3.
    m_dragging = true;
    const QPointF distance = event->globalPosition() - m_lastGlobal;
    m_lastGlobal = event->globalPosition();
    Q_EMIT draggedBy(this, distance);
}

void AnnotationView::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag, or a release outside the view, is not a tap.
    const bool wasTap = m_pressed && !m_dragging && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_dragging = false;
    if (wasTap)
        Q_EMIT tapped(this);
}
