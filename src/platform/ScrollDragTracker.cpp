/*
 * Turns left-button drags anywhere in the application into scrolling of the nearest enclosing
 * ScrollView whose scroll axis matches the drag. An application-wide event filter watches the
 * mouse. A press only records the widget and position. The first move past dragThreshold picks the
 * axis and the scroll view, cancels the pressed button and begins dragging; every later move sets
 * the offset and is swallowed. The release ends the drag and is swallowed only if a drag happened,
 * so plain clicks reach their widgets unchanged.
 */
#include "ScrollDragTracker.h"

#include "ScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

// Installs at most one filter at a time: the guarded pointer clears if the filter is destroyed, so
// a later call installs a fresh one. Nothing happens before a QApplication exists.
void ScrollDragTracker::ensureInstalled()
{
    static QPointer<ScrollDragTracker> instance;
    if (!instance && qApp) {
        instance = new ScrollDragTracker(qApp);
        qApp->installEventFilter(instance);
    }
}

ScrollDragTracker::ScrollDragTracker(QObject *parent)
    : QObject(parent)
{
}

bool ScrollDragTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && mouse->button() == Qt::LeftButton)
            press(widget, mouse->globalPosition());
        // Presses are never consumed, so a gesture that never becomes a drag behaves exactly as
        // without the filter.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        return move(mouse->globalPosition());
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        return release();
    }
    default:
        return false;
    }
}

void ScrollDragTracker::press(QWidget *target, const QPointF &globalPos)
{
    m_target = target;
    m_owner = nullptr;
    m_pressPos = globalPos;
    m_pressed = true;
}

bool ScrollDragTracker::move(const QPointF &globalPos)
{
    const QPointF delta = globalPos - m_pressPos;
    if (!m_owner) {
        // Until a scroll view owns the gesture, small moves stay with the widgets.
        if (qMax(qAbs(delta.x()), qAbs(delta.y())) < dragThreshold)
            return false;
        // The larger component picks the axis, and ties go vertical: a move of (3, 12) that has
        // reached the threshold scrolls vertically.
        m_axis = qAbs(delta.x()) > qAbs(delta.y()) ? Qt::Horizontal : Qt::Vertical;
        m_owner = scrollViewFor(m_axis);
        if (!m_owner) {
            m_pressed = false; // not a scroll gesture: leave it to the widgets
            return false;
        }
        cancelTargetPress();
        m_startOffset = m_owner->contentOffset();
        m_owner->beginDragging();
    }
    if (!m_owner)
        return true;
    // Offsets follow the mouse from the press itself, so a drag of n points moves the content n points.
    QPointF offset = m_startOffset;
    if (m_axis == Qt::Horizontal)
        offset.setX(m_startOffset.x() - delta.x());
    else
        offset.setY(m_startOffset.y() - delta.y());
    m_owner->dragTo(offset);
    return true;
}

// Returns true only after a drag, so the release is swallowed and the pressed widget never gets
// it. A release after a plain click returns false and is delivered as usual.
bool ScrollDragTracker::release()
{
    m_pressed = false;
    const bool dragged = !m_owner.isNull();
    if (m_owner)
        m_owner->endDragging();
    m_owner = nullptr;
    m_target = nullptr;
    return dragged;
}

ScrollView *ScrollDragTracker::scrollViewFor(Qt::Orientation axis) const
{
    // Walks up from the pressed widget, so the innermost enabled scroll view on that axis wins. A
    // horizontal pager inside a vertical list takes sideways drags, and the list takes vertical
    // ones.
    for (QWidget *widget = m_target; widget; widget = widget->parentWidget()) {
        auto *scrollView = qobject_cast<ScrollView *>(widget);
        if (scrollView && scrollView->isEnabled() && scrollView->scrollAxis() == axis)
            return scrollView;
    }
    return nullptr;
}

void ScrollDragTracker::cancelTargetPress()
{
    // The release will not reach the pressed widget; a button must not stay down or click.
    if (auto *button = qobject_cast<QAbstractButton *>(m_target.data()))
        button->setDown(false);
}
