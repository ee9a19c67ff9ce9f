#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The layer of a scroll view that holds its subviews. It always covers the scroll view's bounds;
// each subview keeps a position in content coordinates and is shown at that position minus the
// content offset. Because the layer itself never moves, subviews above or left of the content's
// origin (a pull-down header at a negative y) stay visible once the content is pulled past it.
//
// A subview's position set through the usual QWidget calls is taken as a content position: the
// layer notices any position it did not place itself.
class ScrollContentView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollContentView(QWidget *parent = nullptr);

    // The content point shown at the layer's top-left corner (the scroll view's content offset).
    void setOrigin(const QPointF &origin);

    QRect contentFrame(QWidget *child);
    void setContentFrame(QWidget *child, const QRect &frame);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement
    {
        QPoint contentPos;
        QPoint placedAt;
    };

    void track(QWidget *child);
    void sync(QWidget *child);

    QHash<const QObject *, Placement> m_placements; // keyed by QObject: a child may be half destroyed
    QPoint m_origin;
};
