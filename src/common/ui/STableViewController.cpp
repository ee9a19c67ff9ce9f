/*
 * Drives pull-to-refresh and load more for a table screen. It owns a plain table covering the
 * view, a header placed just above the content's top, and a footer set as the table's footer.
 * Releasing a drag beyond the header's height calls refresh(), which pins the header; scrolling to
 * within the footer's height of the end calls loadMore(). Subclasses send requests from these and
 * finish with refreshCompleted or loadMoreCompleted, and each flag blocks a second start until
 * then. Setters and pinning do nothing before viewDidLoad has made the table.
 */
#include "common/ui/STableViewController.h"

#include "platform/lists/TableView.h"

#include <QEvent>
#include <QMarginsF>

namespace {
// Used as the pull threshold and the pinned inset when no header frame has been set.
constexpr double kDefaultRefreshHeight = 48;
constexpr double kPinSeconds = 0.3;

// Deletes the view only when no parent owns it. Used when there is no table to take the view.
void dropUnowned(QWidget *view)
{
    if (view && !view->parent())
        delete view;
}

// Taken out of its parent first, so the parent hears of the removal while the view is whole.
void discard(QWidget *view)
{
    if (!view)
        return;
    view->setParent(nullptr);
    delete view;
}
}

STableViewController::STableViewController()
{
    initialize();
}

STableViewController::~STableViewController()
{
    // The view outlives this part of the object while the base class tears it down.
    if (m_tableView) {
        // This is the root the filter was installed on in viewDidLoad.
        if (QWidget *root = m_tableView->parentWidget())
            root->removeEventFilter(this);
    }
}

// Pull-to-refresh, load more and clearing the selection all start enabled.
void STableViewController::initialize()
{
    m_pullToRefreshEnabled = true;
    m_canLoadMore = true;
    m_clearsSelectionOnViewWillAppear = true;
}

void STableViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    QWidget *root = view();
    m_tableView = new TableView(TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setGeometry(root->rect());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    // Recorded so that eventFilter can add each later change in the view's size to the table's
    // size.
    m_laidOutViewSize = root->size();
    root->installEventFilter(this);
}

// The table keeps its margins to the view's edges when the view changes size.
bool STableViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m_tableView && watched == m_tableView->parentWidget()) {
        const QSize size = static_cast<QWidget *>(watched)->size();
        // Example: a view growing from 375×600 to 375×667 adds 67 to the table's height. The
        // origin stays put, so the gap to the bottom edge is kept.
        const QSize change = size - m_laidOutViewSize;
        m_laidOutViewSize = size;
        QRect frame = m_tableView->geometry();
        frame.setSize(frame.size() + change);
        m_tableView->setGeometry(frame);
    }
    return Screen::eventFilter(watched, event);
}

void STableViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    if (!m_clearsSelectionOnViewWillAppear || !m_tableView)
        return;
    // Only a selected row is deselected, using the same animation flag as the appearance.
    if (const auto selected = m_tableView->indexPathForSelectedRow())
        m_tableView->deselectRowAtIndexPath(*selected, animated);
}

TableView *STableViewController::tableView() const
{
    return m_tableView;
}

QWidget *STableViewController::headerView() const
{
    return m_headerView;
}

QWidget *STableViewController::footerView() const
{
    return m_footerView;
}

QRectF STableViewController::headerViewFrame() const
{
    return m_headerViewFrame;
}

void STableViewController::setHeaderView(QWidget *view)
{
    if (!m_tableView) {
        dropUnowned(view);
        return;
    }
    // Setting the same header again keeps it; a different one deletes the old header.
    if (m_headerView != view)
        discard(m_headerView);
    m_headerView = view;
    if (!view) {
        m_headerViewFrame = QRectF();
        return;
    }
    // The frame sits just above the content's top: a 48-high header gets y -48, so it shows only
    // when the content is pulled down.
    m_headerViewFrame = QRectF(view->x(), -view->height(), view->width(), view->height());
    // The header lies in the table's content, but stays out of the way of the drags that pull it.
    view->setParent(m_tableView->contentView());
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tableView->setContentFrame(view, m_headerViewFrame.toRect());
    view->show();
}

void STableViewController::setFooterView(QWidget *view)
{
    if (!m_tableView) {
        dropUnowned(view);
        return;
    }
    // The new footer is given to the table before the old one is deleted, so the table never holds
    // a deleted view.
    QPointer<QWidget> old = m_footerView;
    m_footerView = view;
    m_tableView->setTableFooterView(view);
    if (old != view)
        discard(old);
}

void STableViewController::setFooterViewVisibility(bool visible)
{
    if (!m_tableView)
        return;
    if (visible) {
        // The footer is set again only when the table holds a different one.
        if (m_footerView && m_tableView->tableFooterView() != m_footerView)
            m_tableView->setTableFooterView(m_footerView);
    } else if (m_tableView->tableFooterView()) {
        m_tableView->setTableFooterView(nullptr);
    }
}

bool STableViewController::isDragging() const
{
    return m_isDragging;
}

bool STableViewController::isRefreshing() const
{
    return m_isRefreshing;
}

bool STableViewController::isLoadingMore() const
{
    return m_isLoadingMore;
}

bool STableViewController::canLoadMore() const
{
    return m_canLoadMore;
}

void STableViewController::setCanLoadMore(bool canLoadMore)
{
    m_canLoadMore = canLoadMore;
}

bool STableViewController::pullToRefreshEnabled() const
{
    return m_pullToRefreshEnabled;
}

void STableViewController::setPullToRefreshEnabled(bool enabled)
{
    m_pullToRefreshEnabled = enabled;
}

bool STableViewController::clearsSelectionOnViewWillAppear() const
{
    return m_clearsSelectionOnViewWillAppear;
}

void STableViewController::setClearsSelectionOnViewWillAppear(bool clears)
{
    m_clearsSelectionOnViewWillAppear = clears;
}

double STableViewController::headerRefreshHeight() const
{
    // An empty frame, meaning no header or one with zero width or height, falls back to 48 points.
    return m_headerViewFrame.isEmpty() ? kDefaultRefreshHeight : m_headerViewFrame.height();
}

double STableViewController::footerLoadMoreHeight() const
{
    // With no footer the distance is 0, so loadMore starts only once the content is scrolled past
    // its end.
    return m_footerView ? m_footerView->height() : 0;
}

void STableViewController::pinHeaderView()
{
    // A top inset of the header's height keeps the header visible above the rows, animated over
    // 0.3 seconds.
    if (m_tableView)
        m_tableView->animateContentInset(QMarginsF(0, headerRefreshHeight(), 0, 0), kPinSeconds);
}

void STableViewController::unpinHeaderView()
{
    if (m_tableView)
        m_tableView->animateContentInset(QMarginsF(), kPinSeconds);
}

void STableViewController::willBeginRefresh()
{
    if (m_pullToRefreshEnabled)
        pinHeaderView();
}

void STableViewController::willShowHeaderView(ScrollView *)
{
}

void STableViewController::headerViewDidScroll(bool, ScrollView *)
{
}

bool STableViewController::refresh()
{
    // A refresh already under way blocks a second one; returning false tells the caller not to
    // send a request.
    if (m_isRefreshing)
        return false;
    willBeginRefresh();
    m_isRefreshing = true;
    return true;
}

void STableViewController::refreshCompleted()
{
    m_isRefreshing = false;
    if (m_pullToRefreshEnabled)
        unpinHeaderView();
}

void STableViewController::willBeginLoadingMore()
{
}

bool STableViewController::loadMore()
{
    if (m_isLoadingMore)
        return false;
    willBeginLoadingMore();
    m_isLoadingMore = true;
    return true;
}

void STableViewController::loadMoreCompleted()
{
    m_isLoadingMore = false;
}

// Ends whichever of the two is running, so one call clears both states.
void STableViewController::allLoadingCompleted()
{
    if (m_isRefreshing)
        refreshCompleted();
    if (m_isLoadingMore)
        loadMoreCompleted();
}

int STableViewController::numberOfRowsInSection(TableView *, int)
{
    return 0;
}

TableViewCell *STableViewController::cellForRowAtIndexPath(TableView *, const IndexPath &)
{
    return nullptr;
}

void STableViewController::scrollViewWillBeginDragging(ScrollView *)
{
    // A drag that begins during a refresh is not counted, so a new pull cannot start until the
    // refresh ends.
    if (!m_isRefreshing)
        m_isDragging = true;
}

void STableViewController::scrollViewDidScroll(ScrollView *scrollView)
{
    // Pinning or unpinning the header moves the content, but nobody scrolled: no load more.
    if (scrollView->isFollowingContentInset())
        return;
    const double offset = scrollView->contentOffset().y();
    // While pulling above the top, only the header's state is reported. Example: with a 48-high
    // header, offset -50 passes true for pastThreshold.
    if (!m_isRefreshing && m_isDragging && offset < 0) {
        headerViewDidScroll(offset < -headerRefreshHeight(), scrollView);
        return;
    }
    if (m_isLoadingMore || !m_canLoadMore)
        return;
    // The gap is the distance from the visible bottom to the content's end. Example: content 2000
    // high, view 600 and offset 1380 give a gap of 20, which starts load more with a 44-high
    // footer.
    const double gap = scrollView->contentSize().height() - scrollView->height() - offset;
    if (gap < footerLoadMoreHeight())
        loadMore();
}

void STableViewController::scrollViewDidEndDragging(ScrollView *scrollView, bool)
{
    // A release during a refresh is ignored and leaves the dragging flag set as it was.
    if (m_isRefreshing)
        return;
    m_isDragging = false;
    // A release at or beyond the threshold starts the refresh; refresh() itself refuses if one is
    // already running.
    if (scrollView->contentOffset().y() <= -headerRefreshHeight() && m_pullToRefreshEnabled)
        refresh();
}

