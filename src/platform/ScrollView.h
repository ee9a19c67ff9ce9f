#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

class ScrollViewDelegate;

// A scrolling area in points. Subviews added to contentView() lie in content coordinates and move
// with the content offset (negative while pulled down past the top). Mouse drags in the window scroll
// it, with the dragging callbacks; tests can drive the same path through beginDragging / dragTo /
// endDragging. With paging on, a release settles on the nearest page.
class ScrollView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged)
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    QWidget *contentView() const;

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

    // The same path a mouse drag takes, for tests and keyboard-less use.
    void beginDragging();
    void dragTo(const QPointF &offset);
    void endDragging();

Q_SIGNALS:
    void contentOffsetChanged(const QPointF &offset);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
