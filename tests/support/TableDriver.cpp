#include "support/TableDriver.h"

#include "platform/views/ScrollDragTracker.h"
#include "platform/views/ScrollView.h"
#include "platform/lists/TableView.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The widget a press at the point reaches: the deepest one under it in the window.
QWidget *widgetAt(QWidget *view, const QPointF &pos)
{
    QWidget *window = view->window();
    QWidget *child = window->childAt(view->mapTo(window, pos.toPoint()));
    if (child && (child == view || view->isAncestorOf(child)))
        return child;
    return view;
}

// Sent through the application as the window would deliver it: the application's event filters
// see it first, and a widget that ignores it passes it on to its parent.
void sendMouse(QEvent::Type type, QWidget *receiver, const QPointF &globalPos, Qt::MouseButtons buttons)
{
    static quint64 timestamp = 0;
    const QPointF local = receiver->mapFromGlobal(globalPos);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, globalPos, button, buttons, Qt::NoModifier);
    event.setTimestamp(++timestamp);
    QApplication::sendEvent(receiver, &event);
}

} // namespace

TableDriver::~TableDriver()
{
    if (m_down)
        release();
}

void TableDriver::dragTo(ScrollView *view, double offsetY)
{
    drag(view, Qt::Vertical, offsetY);
}

void TableDriver::dragHorizontallyTo(ScrollView *view, double offsetX)
{
    drag(view, Qt::Horizontal, offsetX);
}

void TableDriver::drag(ScrollView *view, Qt::Orientation axis, double target)
{
    if (m_down)
        release();
    const bool vertical = axis == Qt::Vertical;
    const double startOffset = vertical ? view->contentOffset().y() : view->contentOffset().x();
    const double distance = startOffset - target;
    const int extent = vertical ? view->height() : view->width();
    const int across = (vertical ? view->width() : view->height()) / 2;
    // Start near the edge the finger moves away from, so as much of the drag as possible stays inside.
    const int start = distance >= 0 ? qMin(10, extent / 2) : qMax(extent - 10, extent / 2);
    const auto at = [&](double along) { return vertical ? QPointF(across, along) : QPointF(along, across); };

    press(view, at(start));
    // The first move passes the drag threshold in the drag's own direction; the content follows
    // the mouse from the press, so the last move alone sets the offset (fractional when the drag
    // starts from a fractional offset, e.g. in the middle of an animation).
    const double step = ScrollDragTracker::dragThreshold + 2;
    moveTo(at(start + (distance >= 0 ? step : -step)));
    moveToGlobal(endPosition(vertical, startOffset, target));
}

QPointF TableDriver::endPosition(bool vertical, double startOffset, double target) const
{
    QPointF global = m_pressGlobal;
    (vertical ? global.ry() : global.rx()) += startOffset - target;
    return global;
}

void TableDriver::release()
{
    if (!m_down || !m_widget) {
        m_down = false;
        return;
    }
    m_down = false;
    sendMouse(QEvent::MouseButtonRelease, m_receiver ? m_receiver.data() : m_widget.data(), m_global,
              Qt::NoButton);
}

void TableDriver::tap(QWidget *widget, const QPoint &pos)
{
    if (m_down)
        release();
    press(widget, pos);
    release();
}

bool TableDriver::tapRow(TableView *table, const IndexPath &indexPath)
{
    const QRectF row = table->rectForRowAtIndexPath(indexPath);
    if (row.isEmpty())
        return false;
    const QPoint centre = (row.center() - table->contentOffset()).toPoint();
    if (!table->rect().contains(centre))
        return false;
    tap(table, centre);
    return true;
}

void TableDriver::press(QWidget *widget, const QPointF &pos)
{
    m_widget = widget;
    m_receiver = widgetAt(widget, pos);
    // Later positions are taken from where the widget was at the press: the widget itself may
    // move with the drag (a view inside scrolling content).
    m_origin = widget->mapToGlobal(QPointF(0, 0));
    m_global = m_origin + pos;
    m_pressGlobal = m_global;
    m_down = true;
    sendMouse(QEvent::MouseButtonPress, m_receiver, m_global, Qt::LeftButton);
}

void TableDriver::moveTo(const QPointF &pos)
{
    moveToGlobal(m_origin + pos);
}

void TableDriver::moveToGlobal(const QPointF &globalPos)
{
    if (!m_widget)
        return;
    m_global = globalPos;
    // Moves and the release go to the widget that got the press, as with the window's mouse grab.
    sendMouse(QEvent::MouseMove, m_receiver ? m_receiver.data() : m_widget.data(), globalPos, Qt::LeftButton);
}
