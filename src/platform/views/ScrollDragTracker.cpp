#include "platform/views/ScrollDragTracker.h"

#include "platform/views/ScrollView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <cmath>

// A drag that starts from a fractional offset (in the middle of an animation) would otherwise end
// a rounding error away from the whole point the mouse was moved to. 1/1024 point is far below
// anything a user sees or moves.
double ScrollDragTracker::onGrid(double offset)
{
    return std::round(offset * 1024) / 1024;
}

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
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!widget)
        return false;
    // The event's own global position may come rounded to whole points; the widget's position
    // plus the local one is exact.
    const auto globalPos = [&] { return widget->mapToGlobal(mouse->position()); };
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && !isPropagatedPress(widget, mouse))
            press(widget, globalPos(), mouse->timestamp());
        return false;
    case QEvent::MouseMove:
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        return move(globalPos());
    default:
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        return release();
    }
}

// A press that no widget took is passed on to the parents as a copy of the same event.
bool ScrollDragTracker::isPropagatedPress(QWidget *widget, const QMouseEvent *mouse) const
{
    return m_pressed && m_target && mouse->timestamp() == m_pressTimestamp && widget->isAncestorOf(m_target);
}

void ScrollDragTracker::press(QWidget *target, const QPointF &globalPos, quint64 timestamp)
{
    m_target = target;
    m_pressTimestamp = timestamp;
    m_owner = nullptr;
    m_pressPos = globalPos;
    m_pressed = true;
}

bool ScrollDragTracker::move(const QPointF &globalPos)
{
    const QPointF delta = globalPos - m_pressPos;

    if (!m_owner) {
        if (qMax(qAbs(delta.x()), qAbs(delta.y())) < dragThreshold)
            return false;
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
        offset.setX(onGrid(m_startOffset.x() - delta.x()));
    else
        offset.setY(onGrid(m_startOffset.y() - delta.y()));
    m_owner->dragTo(offset);
    return true;
}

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
