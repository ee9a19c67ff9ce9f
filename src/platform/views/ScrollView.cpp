#include "platform/views/ScrollView.h"

#include "platform/views/private/ScrollContentView.h"
#include "platform/views/ScrollDragTracker.h"
#include "platform/views/ScrollViewDelegate.h"
#include "platform/core/TimeScale.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPointer>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace {

// How long a released view takes to come back into range or onto a page. A little longer than
// the list header's 0.3 s inset animation, so a settle that ends at the top sees the final inset.
constexpr double settleSeconds = 0.35;
constexpr double scrollAnimationSeconds = 0.3;

QVariantAnimation *startProgress(QObject *parent, double seconds, std::function<void(double)> tick,
                                 std::function<void()> done)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(qMax(1, TimeScale::milliseconds(seconds)));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, parent,
                     [tick](const QVariant &value) { tick(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, parent, [done] { done(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QMarginsF interpolate(const QMarginsF &from, const QMarginsF &to, double t)
{
    return from + (to - from) * t;
}

} // namespace

struct ScrollView::Private
{
    ScrollContentView *content = nullptr;
    QSizeF contentSize;
    QPointF offset;
    QMarginsF inset;
    bool paging = false;
    bool showsHorizontalIndicator = true;
    bool showsVerticalIndicator = true;
    ScrollViewDelegate *delegate = nullptr;
    bool dragging = false;
    bool followingInset = false;
    QPointer<QVariantAnimation> offsetAnimation;
    QPointer<QVariantAnimation> insetAnimation;
};

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("scrollView"));
    d->content = new ScrollContentView(this);
    d->content->setGeometry(rect());
    ScrollDragTracker::ensureInstalled();
}

ScrollView::~ScrollView()
{
    // Nothing may reach the delegate or the subclass while the view goes away.
    d->delegate = nullptr;
    if (d->offsetAnimation)
        d->offsetAnimation->stop();
    if (d->insetAnimation)
        d->insetAnimation->stop();
    delete d->content;
}

QWidget *ScrollView::contentView() const
{
    return d->content;
}

QRect ScrollView::contentFrame(QWidget *subview) const
{
    return d->content->contentFrame(subview);
}

void ScrollView::setContentFrame(QWidget *subview, const QRect &frame)
{
    d->content->setContentFrame(subview, frame);
}

QSizeF ScrollView::contentSize() const
{
    return d->contentSize;
}

void ScrollView::setContentSize(const QSizeF &size)
{
    d->contentSize = size;
}

QPointF ScrollView::contentOffset() const
{
    return d->offset;
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    if (offset == d->offset)
        return;
    d->offset = offset;
    d->content->setOrigin(offset);
    contentOffsetDidChange();
    Q_EMIT contentOffsetChanged(offset);
    if (d->delegate)
        d->delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    stopOffsetAnimation();
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    animateOffset(scrollAnimationSeconds, [offset] { return offset; }, [] {});
}

QMarginsF ScrollView::contentInset() const
{
    return d->inset;
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    const bool restingAtTop = d->offset.y() == -d->inset.top();
    d->inset = inset;
    contentInsetDidChange();
    if (d->dragging || isAnimatingOffset() || d->paging)
        return;
    // At rest the offset follows the inset: content resting at the top stays at the top edge (a
    // list header pinned over the first row comes into view), anything else comes back into range.
    QPointF resting = restingContentOffset();
    if (restingAtTop)
        resting.setY(-inset.top());
    if (resting != d->offset) {
        d->followingInset = true;
        setContentOffset(resting);
        d->followingInset = false;
    }
}

bool ScrollView::isFollowingContentInset() const
{
    return d->followingInset;
}

void ScrollView::animateContentInset(const QMarginsF &inset, double seconds)
{
    if (d->insetAnimation)
        d->insetAnimation->stop();
    d->insetAnimation = nullptr;
    if (seconds <= 0) {
        setContentInset(inset);
        return;
    }
    const QMarginsF from = d->inset;
    d->insetAnimation = startProgress(
        this, seconds, [this, from, inset](double t) { setContentInset(interpolate(from, inset, t)); },
        [this, inset] { setContentInset(inset); });
}

bool ScrollView::isPagingEnabled() const
{
    return d->paging;
}

void ScrollView::setPagingEnabled(bool enabled)
{
    d->paging = enabled;
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    d->showsHorizontalIndicator = shows;
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    d->showsVerticalIndicator = shows;
}

ScrollViewDelegate *ScrollView::delegate() const
{
    return d->delegate;
}

void ScrollView::setDelegate(ScrollViewDelegate *delegate)
{
    d->delegate = delegate;
}

bool ScrollView::isDragging() const
{
    return d->dragging;
}

Qt::Orientation ScrollView::scrollAxis() const
{
    return d->contentSize.width() > width() ? Qt::Horizontal : Qt::Vertical;
}

QPointF ScrollView::restingContentOffset() const
{
    return boundedOffset(d->offset, d->paging);
}

QPointF ScrollView::boundedOffset(QPointF offset, bool onPage) const
{
    const QPointF minimum(-d->inset.left(), -d->inset.top());
    const QPointF maximum(qMax(minimum.x(), d->contentSize.width() + d->inset.right() - width()),
                          qMax(minimum.y(), d->contentSize.height() + d->inset.bottom() - height()));
    if (onPage) {
        if (width() > 0)
            offset.setX(qRound(offset.x() / width()) * double(width()));
        if (height() > 0)
            offset.setY(qRound(offset.y() / height()) * double(height()));
    }
    return QPointF(qBound(minimum.x(), offset.x(), maximum.x()),
                   qBound(minimum.y(), offset.y(), maximum.y()));
}

bool ScrollView::isAnimatingOffset() const
{
    return d->offsetAnimation && d->offsetAnimation->state() == QAbstractAnimation::Running;
}

void ScrollView::beginDragging()
{
    stopOffsetAnimation();
    d->dragging = true;
    if (d->delegate)
        d->delegate->scrollViewWillBeginDragging(this);
}

void ScrollView::dragTo(const QPointF &offset)
{
    if (!d->dragging)
        beginDragging();
    setContentOffset(offset);
}

void ScrollView::endDragging()
{
    if (!d->dragging)
        return;
    d->dragging = false;
    const bool willDecelerate = restingContentOffset() != d->offset;
    if (d->delegate)
        d->delegate->scrollViewDidEndDragging(this, willDecelerate);
    // The delegate may have scrolled on its own (an animated offset); that wins.
    if (willDecelerate && !isAnimatingOffset() && !d->dragging)
        settle();
}

void ScrollView::settle()
{
    // The target is the resting place of where the content was let go, taken again on every step:
    // an inset animated meanwhile (a header pinned on release) moves that place. Taking it from
    // the moving offset instead would stop anywhere inside the range, however late the steps come.
    const QPointF from = d->offset;
    animateOffset(settleSeconds, [this, from] { return boundedOffset(from, d->paging); }, [this] {
        if (d->delegate)
            d->delegate->scrollViewDidEndDecelerating(this);
    });
}

void ScrollView::stopOffsetAnimation()
{
    if (d->offsetAnimation)
        d->offsetAnimation->stop(); // no completion runs; it deletes itself later
    d->offsetAnimation = nullptr;
}

void ScrollView::animateOffset(double seconds, std::function<QPointF()> target, std::function<void()> done)
{
    const QPointF from = d->offset;
    d->offsetAnimation = startProgress(
        this, seconds,
        [this, from, target](double t) { setContentOffset(from + (target() - from) * t); },
        [this, target, done] {
            d->offsetAnimation = nullptr;
            setContentOffset(target());
            done();
        });
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes this view receive the moves and the release (drags are handled by
    // ScrollDragTracker, which sees the events first).
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->content->setGeometry(rect());
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    const QPointF step = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 4.0
                                                      : QPointF(event->pixelDelta());
    const bool sideways = scrollAxis() == Qt::Horizontal;
    const double along = sideways && step.x() != 0 ? step.x() : step.y();
    if (along == 0) {
        event->ignore();
        return;
    }
    stopOffsetAnimation();
    QPointF offset = d->offset;
    (sideways ? offset.rx() : offset.ry()) -= along;
    setContentOffset(boundedOffset(offset, false));
    if (d->paging && restingContentOffset() != d->offset)
        settle();
    event->accept();
}
