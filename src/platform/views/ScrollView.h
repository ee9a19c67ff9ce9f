#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>

class ScrollViewDelegate;

// A scrolling area in points. Subviews added to contentView() lie in content coordinates and move
// with the content offset (negative while pulled down past the top). Mouse drags in the window scroll
// it, with the dragging callbacks. With paging on, a release settles on the nearest page.
class ScrollView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged)
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const;
    // Where a subview of contentView() lies in content coordinates, and how to put it there.
    QRect contentFrame(QWidget *subview) const;
    void setContentFrame(QWidget *subview, const QRect &frame);

    QSizeF contentSize() const;
    void setContentSize(const QSizeF &size);

    QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset);
    void setContentOffset(const QPointF &offset, bool animated);

    QMarginsF contentInset() const;
    void setContentInset(const QMarginsF &inset);
    // Animates the inset over the given time (the list header's pin and unpin).
    void animateContentInset(const QMarginsF &inset, double seconds);

    bool isPagingEnabled() const;
    void setPagingEnabled(bool enabled);
    void setShowsHorizontalScrollIndicator(bool shows);
    void setShowsVerticalScrollIndicator(bool shows);

    ScrollViewDelegate *delegate() const;
    void setDelegate(ScrollViewDelegate *delegate);

    bool isDragging() const;
    // True while the offset moves only to follow a changed inset (a list header pinned or
    // unpinned): such a move reaches the delegate as a scroll, but nobody scrolled.
    bool isFollowingContentInset() const;
    // The direction a drag scrolls: sideways when the content is wider than the view, else up and down.
    Qt::Orientation scrollAxis() const;
    // The offset the content comes to rest at from the current one (in range, on a page).
    QPointF restingContentOffset() const;


Q_SIGNALS:
    void contentOffsetChanged(const QPointF &offset);

protected:
    // Called on every change of the offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}
    // Called when the inset changes.
    virtual void contentInsetDidChange() {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class ScrollDragTracker;
    friend class ScrollViewTestAccess;

    // The path a mouse drag takes (the drag tracker feeds it; tests drive it directly).
    void beginDragging();
    void dragTo(const QPointF &offset);
    void endDragging();

    QPointF boundedOffset(QPointF offset, bool onPage) const;
    bool isAnimatingOffset() const;
    void settle();
    void stopOffsetAnimation();
    void animateOffset(double seconds, std::function<QPointF()> target, std::function<void()> done);

    struct Private;
    std::unique_ptr<Private> d;
};
