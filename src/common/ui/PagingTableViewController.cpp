/*
 * Lays the table out in the configured frame, adds header and footer views, then calls createLists
 * and startFirstLoad. Refresh and load more first pass STableViewController's state checks, then
 * call addItemsOnTop or addItemsOnBottom after the configured delay. The first load is sent 0.1
 * seconds after the refreshing state is entered. After a reply is applied, replyApplied reloads
 * the table and ends the refresh or the load more. The footer's info label is shown once load more
 * is no longer possible.
 */
#include "common/ui/PagingTableViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/resources/Appearance.h"
#include "platform/views/Label.h"
#include "platform/core/RunLoop.h"
#include "platform/lists/TableView.h"

namespace {
constexpr double kFirstLoadDelay = 0.1;
}

PagingTableViewController::PagingTableViewController(const Settings &settings)
    : m_settings(settings)
{
}

QRectF PagingTableViewController::listFrame()
{
    const QRectF bounds = view()->rect();
    // Example: listTop 64, listHeightLess 113 and a 667-high view give a frame from y 64 that is
    // 554 high.
    return QRectF(0, m_settings.listTop, bounds.width(), bounds.height() - m_settings.listHeightLess);
}

void PagingTableViewController::sendAfter(double seconds, void (PagingTableViewController::*send)())
{
    // The closure holds a shared pointer to the screen, so the screen lives until the request is
    // sent. Calling through the member pointer runs the screen's override.
    RunLoop::performAfterDelay(seconds, this, [self = sharedSelf<PagingTableViewController>(), send] {
        (self.get()->*send)();
    });
}

void PagingTableViewController::viewDidLoad()
{
    STableViewController::viewDidLoad();
    TableView *table = tableView();
    table->setBackgroundColor(Appearance::lightGrey());
    // This frame uses the view's size at load. The base class's resize filter then adds each later
    // change in the view's size to the table's size.
    table->setGeometry(listFrame().toRect());
    table->setRowHeight(m_settings.rowHeight);
    setHeaderView(new TableHeaderView);
    setFooterView(new TableFooterView);
    createLists();
    startFirstLoad();
}

void PagingTableViewController::viewWillAppear(bool animated)
{
    STableViewController::viewWillAppear(animated);
    // The list's frame is given for a view under the bar. Below an opaque bar the view starts
    // lower: the list starts as much higher in it, right under the bar, and keeps its bottom.
    TableView *table = tableView();
    QRect frame = table->geometry();
    // Example: with listTop 64 and an opaque bar height of 64, the table's top becomes 0. setTop
    // leaves the bottom edge where it was.
    frame.setTop(qRound(listFrame().top()) - opaqueNavigationBarHeight(this));
    table->setGeometry(frame);
}

void PagingTableViewController::startFirstLoad()
{
    initTableData();
}

bool PagingTableViewController::initTableData()
{
    // While a refresh is already running this returns false, so no second first load is scheduled.
    if (!STableViewController::refresh())
        return false;
    sendAfter(kFirstLoadDelay, &PagingTableViewController::sendFirstLoad);
    return true;
}

TableHeaderView *PagingTableViewController::tableHeaderView() const
{
    return qobject_cast<TableHeaderView *>(headerView());
}

TableFooterView *PagingTableViewController::tableFooterView() const
{
    return qobject_cast<TableFooterView *>(footerView());
}

void PagingTableViewController::pinHeaderView()
{
    STableViewController::pinHeaderView();
    if (TableHeaderView *header = tableHeaderView()) {
        header->activityIndicator->startAnimating();
        // The base call animates the header into view first; then the spinner starts and the
        // loading text is shown.
        header->title->setText(QStringLiteral("Loading..."));
    }
}

void PagingTableViewController::unpinHeaderView()
{
    STableViewController::unpinHeaderView();
    if (TableHeaderView *header = tableHeaderView())
        header->activityIndicator->stopAnimating();
}

void PagingTableViewController::headerViewDidScroll(bool pastThreshold, ScrollView *)
{
    if (TableHeaderView *header = tableHeaderView())
        header->title->setText(pastThreshold ? QStringLiteral("Release to refresh...")
                                             : QStringLiteral("Pull down to refresh..."));
}

bool PagingTableViewController::refresh()
{
    if (!STableViewController::refresh())
        return false;
    sendAfter(m_settings.refreshDelay, &PagingTableViewController::addItemsOnTop);
    return true;
}

void PagingTableViewController::willBeginLoadingMore()
{
    if (TableFooterView *footer = tableFooterView())
        footer->activityIndicator->startAnimating();
}

bool PagingTableViewController::loadMore()
{
    if (!STableViewController::loadMore())
        return false;
    sendAfter(m_settings.loadMoreDelay, &PagingTableViewController::addItemsOnBottom);
    return true;
}

void PagingTableViewController::loadMoreCompleted()
{
    STableViewController::loadMoreCompleted();
    TableFooterView *footer = tableFooterView();
    if (!footer)
        return;
    footer->activityIndicator->stopAnimating();
    // canLoadMore was set by replyApplied before this call, so the label appears as soon as the
    // cap is reached.
    if (!canLoadMore())
        footer->infoLabel->show();
}

int PagingTableViewController::numberOfRowsInSection(TableView *, int)
{
    return rowCount();
}

void PagingTableViewController::replyApplied(ListRequest kind)
{
    tableView()->reloadData();
    if (kind == ListRequest::LoadMore) {
        // Example: with rowCap 100, a load that leaves 100 rows stops further loads, while 90 rows
        // keep them possible. This must run before loadMoreCompleted, which reads canLoadMore.
        setCanLoadMore(rowCount() < m_settings.rowCap);
        loadMoreCompleted();
    } else {
        // The first load and a refresh both end here, since both entered the refreshing state.
        refreshCompleted();
    }
}
