#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;
class ScrollView;

// Turns mouse drags anywhere in a window into scroll view drags. One instance watches the whole
// application: a press is left to whatever widget is under it (a button in a cell still gets its
// tap), and once the mouse has moved far enough the innermost scroll view under the press that
// scrolls along the drag's main axis takes the gesture over. From then on the moves and the release
// go to that scroll view only, and the pressed widget's tap is cancelled.
class ScrollDragTracker : public QObject
{
    Q_OBJECT
public:
    // Installs the tracker on the application once.
    static void ensureInstalled();

    // How far the mouse moves before a press becomes a drag, in points.
    static constexpr double dragThreshold = 6;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollDragTracker(QObject *parent);

    static double onGrid(double offset);
    bool isPropagatedPress(QWidget *widget, const QMouseEvent *mouse) const;
    void press(QWidget *target, const QPointF &globalPos, quint64 timestamp);
    bool move(const QPointF &globalPos);
    bool release();
    ScrollView *scrollViewFor(Qt::Orientation axis) const;
    void cancelTargetPress();

    QPointer<QWidget> m_target;
    QPointer<ScrollView> m_owner;
    QPointF m_pressPos;
    quint64 m_pressTimestamp = 0;
    QPointF m_startOffset;
    Qt::Orientation m_axis = Qt::Vertical;
    bool m_pressed = false;
};
