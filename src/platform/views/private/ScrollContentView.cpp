/*
 * Shows each child at its content position minus a rounded origin, remembering per child both that
 * content position and where the layer last placed it. The pair tells the layer's own moves from
 * moves made by a child's owner: sync compares pos() with placedAt and adopts any other position
 * as the new content position. Children are tracked when added and watched through a move filter,
 * and dropped on removal by address alone.
 */
#include "platform/views/private/ScrollContentView.h"

#include <QChildEvent>

ScrollContentView::ScrollContentView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scrollContentView"));
}

void ScrollContentView::setOrigin(const QPointF &origin)
{
    // Positions are whole pixels: an origin of (0, 12.6) becomes (0, 13), so a child at content
    // (0, 40) is shown at (0, 27); a change of under half a pixel moves nothing.
    const QPoint rounded(qRound(origin.x()), qRound(origin.y()));
    if (rounded == m_origin)
        return;
    m_origin = rounded;
    const QList<const QObject *> children = m_placements.keys();
    for (const QObject *child : children)
        sync(static_cast<QWidget *>(const_cast<QObject *>(child)));
}

QRect ScrollContentView::contentFrame(QWidget *child)
{
    if (!m_placements.contains(child))
        return child->geometry();
    // Syncing first picks up a position the owner set since the last sync.
    sync(child);
    return QRect(m_placements.value(child).contentPos, child->size());
}

void ScrollContentView::setContentFrame(QWidget *child, const QRect &frame)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    track(child);
    Placement &placement = m_placements[child];
    placement.contentPos = frame.topLeft();
    placement.placedAt = frame.topLeft() - m_origin;
    child->setGeometry(QRect(placement.placedAt, frame.size()));
}

bool ScrollContentView::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            track(child);
            sync(child);
        }
    } else if (event->type() == QEvent::ChildRemoved) {
        // The child may be half destroyed: only its address is used.
        m_placements.remove(static_cast<QChildEvent *>(event)->child());
    }
    return QWidget::event(event);
}

bool ScrollContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move) {
        if (m_placements.contains(watched)) {
            auto *child = static_cast<QWidget *>(watched);
            if (child->parentWidget() == this)
                sync(child);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollContentView::track(QWidget *child)
{
    if (m_placements.contains(child))
        return;
    // Whatever position the child has now was meant in content coordinates.
    m_placements.insert(child, Placement{child->pos(), child->pos()});
    child->installEventFilter(this);
}

void ScrollContentView::sync(QWidget *child)
{
    auto it = m_placements.find(child);
    if (it == m_placements.end())
        return;
    // A position this layer did not give was set by the child's owner, in content coordinates.
    if (child->pos() != it->placedAt)
        it->contentPos = child->pos();
    // The move below fires the filter again, but pos() then equals placedAt, so nothing changes.
    const QPoint target = it->contentPos - m_origin;
    it->placedAt = target;
    if (child->pos() != target)
        child->move(target);
}
