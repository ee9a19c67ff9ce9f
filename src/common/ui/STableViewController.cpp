#include "common/ui/STableViewController.h"

#include "platform/lists/TableView.h"

#include <QEvent>
#include <QMarginsF>

namespace {
constexpr double kDefaultRefreshHeight = 48;
constexpr double kPinSeconds = 0.3;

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
    if (_tableView) {
        if (QWidget *root = _tableView->parentWidget())
            root->removeEventFilter(this);
    }
}

void STableViewController::initialize()
{
    _pullToRefreshEnabled = true;
    _canLoadMore = true;
    _clearsSelectionOnViewWillAppear = true;
}

void STableViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    QWidget *root = view();
    _tableView = new TableView(TableView::Style::Plain, root);
    _tableView->setObjectName(QStringLiteral("tableView"));
    _tableView->setGeometry(root->rect());
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _tableView->show();
    _laidOutViewSize = root->size();
    root->installEventFilter(this);
}

// The table keeps its margins to the view's edges when the view changes size.
bool STableViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && _tableView && watched == _tableView->parentWidget()) {
        const QSize size = static_cast<QWidget *>(watched)->size();
        const QSize change = size - _laidOutViewSize;
        _laidOutViewSize = size;
        QRect frame = _tableView->geometry();
        frame.setSize(frame.size() + change);
        _tableView->setGeometry(frame);
    }
    return Screen::eventFilter(watched, event);
}

void STableViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    if (!_clearsSelectionOnViewWillAppear || !_tableView)
        return;
    if (const auto selected = _tableView->indexPathForSelectedRow())
        _tableView->deselectRowAtIndexPath(*selected, animated);
}

TableView *STableViewController::tableView() const
{
    return _tableView;
}

QWidget *STableViewController::headerView() const
{
    return _headerView;
}

QWidget *STableViewController::footerView() const
{
    return _footerView;
}

QRectF STableViewController::headerViewFrame() const
{
    return _headerViewFrame;
}

void STableViewController::setHeaderView(QWidget *view)
{
    if (!_tableView) {
        dropUnowned(view);
        return;
    }
    if (_headerView != view)
        discard(_headerView);
    _headerView = view;
    if (!view) {
        _headerViewFrame = QRectF();
        return;
    }
    _headerViewFrame = QRectF(view->x(), -view->height(), view->width(), view->height());
    // The header lies in the table's content, but stays out of the way of the drags that pull it.
    view->setParent(_tableView->contentView());
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    _tableView->setContentFrame(view, _headerViewFrame.toRect());
    view->show();
}

void STableViewController::setFooterView(QWidget *view)
{
    if (!_tableView) {
        dropUnowned(view);
        return;
    }
    QPointer<QWidget> old = _footerView;
    _footerView = view;
    _tableView->setTableFooterView(view);
    if (old != view)
        discard(old);
}

void STableViewController::setFooterViewVisibility(bool visible)
{
    if (!_tableView)
        return;
    if (visible) {
        if (_footerView && _tableView->tableFooterView() != _footerView)
            _tableView->setTableFooterView(_footerView);
    } else if (_tableView->tableFooterView()) {
        _tableView->setTableFooterView(nullptr);
    }
}

bool STableViewController::isDragging() const
{
    return _isDragging;
}

bool STableViewController::isRefreshing() const
{
    return _isRefreshing;
}

bool STableViewController::isLoadingMore() const
{
    return _isLoadingMore;
}

bool STableViewController::canLoadMore() const
{
    return _canLoadMore;
}

void STableViewController::setCanLoadMore(bool canLoadMore)
{
    _canLoadMore = canLoadMore;
}

bool STableViewController::pullToRefreshEnabled() const
{
    return _pullToRefreshEnabled;
}

void STableViewController::setPullToRefreshEnabled(bool enabled)
{
    _pullToRefreshEnabled = enabled;
}

bool STableViewController::clearsSelectionOnViewWillAppear() const
{
    return _clearsSelectionOnViewWillAppear;
}

void STableViewController::setClearsSelectionOnViewWillAppear(bool clears)
{
    _clearsSelectionOnViewWillAppear = clears;
}

double STableViewController::headerRefreshHeight() const
{
    return _headerViewFrame.isEmpty() ? kDefaultRefreshHeight : _headerViewFrame.height();
}

double STableViewController::footerLoadMoreHeight() const
{
    return _footerView ? _footerView->height() : 0;
}

void STableViewController::pinHeaderView()
{
    if (_tableView)
        _tableView->animateContentInset(QMarginsF(0, headerRefreshHeight(), 0, 0), kPinSeconds);
}

void STableViewController::unpinHeaderView()
{
    if (_tableView)
        _tableView->animateContentInset(QMarginsF(), kPinSeconds);
}

void STableViewController::willBeginRefresh()
{
    if (_pullToRefreshEnabled)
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
    if (_isRefreshing)
        return false;
    willBeginRefresh();
    _isRefreshing = true;
    return true;
}

void STableViewController::refreshCompleted()
{
    _isRefreshing = false;
    if (_pullToRefreshEnabled)
        unpinHeaderView();
}

void STableViewController::willBeginLoadingMore()
{
}

bool STableViewController::loadMore()
{
    if (_isLoadingMore)
        return false;
    willBeginLoadingMore();
    _isLoadingMore = true;
    return true;
}

void STableViewController::loadMoreCompleted()
{
    _isLoadingMore = false;
}

void STableViewController::allLoadingCompleted()
{
    if (_isRefreshing)
        refreshCompleted();
    if (_isLoadingMore)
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
    if (!_isRefreshing)
        _isDragging = true;
}

void STableViewController::scrollViewDidScroll(ScrollView *scrollView)
{
    // Pinning or unpinning the header moves the content, but nobody scrolled: no load more.
    if (scrollView->isFollowingContentInset())
        return;
    const double offset = scrollView->contentOffset().y();
    if (!_isRefreshing && _isDragging && offset < 0) {
        headerViewDidScroll(offset < -headerRefreshHeight(), scrollView);
        return;
    }
    if (_isLoadingMore || !_canLoadMore)
        return;
    const double gap = scrollView->contentSize().height() - scrollView->height() - offset;
    if (gap < footerLoadMoreHeight())
        loadMore();
}

void STableViewController::scrollViewDidEndDragging(ScrollView *scrollView, bool)
{
    if (_isRefreshing)
        return;
    _isDragging = false;
    if (scrollView->contentOffset().y() <= -headerRefreshHeight() && _pullToRefreshEnabled)
        refresh();
}

