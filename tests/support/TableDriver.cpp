#include "TableDriver.h"

#include "platform/ScrollDragTracker.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The widget a press at the point reaches: the deepest one under it in the window.
QWidget *widgetAt(QWidget *view, const QPoint &pos)
{
    QWidget *window = view->window();
    QWidget *child = window->childAt(view->mapTo(window, pos));
    if (child && (child == view || view->isAncestorOf(child)))
        return child;
    return view;
}

// Sent through the application as the window would deliver it: the application's event filters
// see it first, and a widget that ignores it passes it on to its parent.
void sendMouse(QEvent::Type type, QWidget *receiver, const QPoint &globalPos, Qt::MouseButtons buttons)
{
    const QPointF local = receiver->mapFromGlobal(QPointF(globalPos));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, QPointF(globalPos), button, buttons, Qt::NoModifier);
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
    drag(view, Qt::Vertical, qRound(view->contentOffset().y() - offsetY));
}

void TableDriver::dragHorizontallyTo(ScrollView *view, double offsetX)
{
    drag(view, Qt::Horizontal, qRound(view->contentOffset().x() - offsetX));
}

void TableDriver::drag(ScrollView *view, Qt::Orientation axis, int distance)
{
    if (m_down)
        release();
    const bool vertical = axis == Qt::Vertical;
    const int extent = vertical ? view->height() : view->width();
    const int across = (vertical ? view->width() : view->height()) / 2;
    // Start near the edge the finger moves away from, so as much of the drag as possible stays inside.
    const int start = distance >= 0 ? qMin(10, extent / 2) : qMax(extent - 10, extent / 2);
    const auto at = [&](int along) { return vertical ? QPoint(across, along) : QPoint(along, across); };

    press(view, at(start));
    // The first move passes the drag threshold in the drag's own direction; the content follows
    // the mouse from the press, so the last move alone sets the offset.
    const int step = int(ScrollDragTracker::dragThreshold) + 2;
    moveTo(at(start + (distance >= 0 ? step : -step)));
    moveTo(at(start + distance));
}

void TableDriver::release()
{
    if (!m_down || !m_widget) {
        m_down = false;
        return;
    }
    m_down = false;
    sendMouse(QEvent::MouseButtonRelease, m_receiver ? m_receiver.data() : m_widget.data(),
              m_origin + m_position, Qt::NoButton);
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

void TableDriver::press(QWidget *widget, const QPoint &pos)
{
    m_widget = widget;
    m_receiver = widgetAt(widget, pos);
    // Later positions are taken from where the widget was at the press: the widget itself may
    // move with the drag (a view inside scrolling content).
    m_origin = widget->mapToGlobal(QPoint(0, 0));
    m_position = pos;
    m_down = true;
    sendMouse(QEvent::MouseButtonPress, m_receiver, m_origin + pos, Qt::LeftButton);
}

void TableDriver::moveTo(const QPoint &pos)
{
    if (!m_widget)
        return;
    m_position = pos;
    // Moves and the release go to the widget that got the press, as with the window's mouse grab.
    sendMouse(QEvent::MouseMove, m_receiver ? m_receiver.data() : m_widget.data(), m_origin + pos,
              Qt::LeftButton);
}
