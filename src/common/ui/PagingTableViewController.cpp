#include "common/ui/PagingTableViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/ui/NetworkFailureAlert.h"
#include "common/ui/TableFooterView.h"
#include "common/ui/TableHeaderView.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/resources/Appearance.h"
#include "platform/network/HttpRequest.h"
#include "platform/views/Label.h"
#include "platform/core/RunLoop.h"
#include "platform/lists/TableView.h"

#include <QUrl>

namespace {
constexpr double kFirstLoadDelay = 0.1;
}

void PagingTableViewController::viewDidLoad()
{
    STableViewController::viewDidLoad();
    TableView *table = tableView();
    table->setBackgroundColor(Appearance::lightGrey());
    table->setGeometry(listFrame(view()->rect()).toRect());
    table->setRowHeight(listRowHeight());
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
    frame.setTop(qRound(listFrame(view()->rect()).top()) - opaqueNavigationBarHeight(this));
    table->setGeometry(frame);
}

void PagingTableViewController::startFirstLoad()
{
    initTableData();
}

bool PagingTableViewController::initTableData()
{
    if (!STableViewController::refresh())
        return false;
    auto self = sharedSelf<PagingTableViewController>();
    RunLoop::performAfterDelay(kFirstLoadDelay, this, [self] { self->sendFirstLoad(); });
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
    auto self = sharedSelf<PagingTableViewController>();
    RunLoop::performAfterDelay(refreshDelay(), this, [self] { self->addItemsOnTop(); });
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
    auto self = sharedSelf<PagingTableViewController>();
    RunLoop::performAfterDelay(loadMoreDelay(), this, [self] { self->addItemsOnBottom(); });
    return true;
}

void PagingTableViewController::loadMoreCompleted()
{
    STableViewController::loadMoreCompleted();
    TableFooterView *footer = tableFooterView();
    if (!footer)
        return;
    footer->activityIndicator->stopAnimating();
    if (!canLoadMore())
        footer->infoLabel->show();
}

int PagingTableViewController::numberOfRowsInSection(TableView *, int)
{
    return rowCount();
}

void PagingTableViewController::startListRequest(const std::shared_ptr<HttpRequest> &request)
{
    // Failures change nothing: a pending refresh or load more stays pending until the screen goes.
    request->setFailedBlock([self = sharedSelf<PagingTableViewController>()](const HttpError &error) {
        showNetworkFailureAlert(error.localizedDescription);
    });
    request->startAsynchronous();
}

void PagingTableViewController::replyApplied(ListRequest kind)
{
    tableView()->reloadData();
    if (kind == ListRequest::LoadMore) {
        setCanLoadMore(rowCount() < rowCap());
        loadMoreCompleted();
    } else {
        refreshCompleted();
    }
}
