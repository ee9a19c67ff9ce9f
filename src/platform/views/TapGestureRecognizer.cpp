/*
 * Emits tapped() when a left press on the view or any widget inside it is released inside the
 * enabled view without having moved ScrollDragTracker::dragThreshold or more. It installs itself
 * as an event filter on the view and, through ChildAdded, on every descendant, and only observes:
 * the filter always returns the base result, so no event is taken away. m_tracking is set by a
 * press, cleared by a long enough move, and used up by the release.
 */
#include "platform/views/TapGestureRecognizer.h"

#include "platform/views/ScrollDragTracker.h"

#include <QChildEvent>
#include <QMouseEvent>

TapGestureRecognizer::TapGestureRecognizer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    watch(view);
}

QWidget *TapGestureRecognizer::view() const
{
    return m_view;
}

// A press is delivered to the deepest widget under it, so every widget in the view is watched,
// also those added later.
void TapGestureRecognizer::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
    }
}

bool TapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_tracking = true;
            m_pressPos = mouse->globalPosition();
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPointF delta = static_cast<QMouseEvent *>(event)->globalPosition() - m_pressPos;
        // The larger of the two axis distances decides: a move from (0,0) to (5,5) stays a tap,
        // one to (6,0) does not.
        if (m_tracking && qMax(qAbs(delta.x()), qAbs(delta.y())) >= ScrollDragTracker::dragThreshold)
            m_tracking = false;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_tracking || mouse->button() != Qt::LeftButton || !m_view)
            break;
        m_tracking = false;
        // The release may arrive at a child widget, so the hit test maps the global position into
        // the view itself.
        const QPoint inView = m_view->mapFromGlobal(mouse->globalPosition()).toPoint();
        if (m_view->rect().contains(inView) && m_view->isEnabled())
            Q_EMIT tapped();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
