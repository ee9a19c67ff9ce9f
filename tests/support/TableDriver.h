#pragma once

#include "platform/lists/IndexPath.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class ScrollView;
class TableView;

// Drives tables and scroll views with real mouse events, as a user's finger would: a press goes to
// the widget under the point (a button in a cell, a label, the table), the moves and the release
// to the same widget, all through the application so that the drag tracking sees them.
class TableDriver
{
public:
    ~TableDriver();

    // Presses inside the view and drags until the content offset is the one asked for, exactly
    // (mouse positions may be fractional); the mouse stays down until release().
    void dragTo(ScrollView *view, double offsetY);
    void dragHorizontallyTo(ScrollView *view, double offsetX);
    void release();

    // A press and release without moving, at a point of the widget.
    void tap(QWidget *widget, const QPoint &pos);
    // Clicks the middle of a row; false when the row is not on screen.
    bool tapRow(TableView *table, const IndexPath &indexPath);

private:
    void drag(ScrollView *view, Qt::Orientation axis, double target);
    QPointF endPosition(bool vertical, double startOffset, double target) const;
    void press(QWidget *widget, const QPointF &pos);
    void moveTo(const QPointF &pos);
    void moveToGlobal(const QPointF &globalPos);

    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_receiver;
    QPointF m_origin; // the widget's top-left corner on the screen at the press
    QPointF m_global; // where the mouse is, on the screen
    QPointF m_pressGlobal;
    bool m_down = false;
};
