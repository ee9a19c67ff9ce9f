#pragma once

#include "common/ui/STableViewController.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <memory>

class HttpRequest;
class TableFooterView;
class TableHeaderView;

// The behaviour shared by the paging list screens: the header and footer views with their texts
// and spinners, the delayed first load, refresh and load-more requests, the failure alert, and
// what follows every reply. A screen supplies its values and its requests; the reading of a reply is
// TypedPagingTableViewController's.
class PagingTableViewController : public STableViewController
{
    Q_OBJECT
public:
    enum class ListRequest { FirstLoad, Refresh, LoadMore };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Enters the refreshing state and sends the first load a moment later.
    bool initTableData();

    void pinHeaderView() override;
    void unpinHeaderView() override;
    void headerViewDidScroll(bool pastThreshold, ScrollView *scrollView) override;
    bool refresh() override;
    void willBeginLoadingMore() override;
    bool loadMore() override;
    void loadMoreCompleted() override;

    int numberOfRowsInSection(TableView *tableView, int section) override;

    TableHeaderView *tableHeaderView() const;
    TableFooterView *tableFooterView() const;

protected:
    // The screen's values.
    virtual QRectF listFrame(const QRectF &bounds) const = 0;
    virtual double listRowHeight() const = 0;
    virtual double refreshDelay() const = 0;
    virtual double loadMoreDelay() const = 0;
    // Load more stays possible while a load more leaves fewer rows than this.
    virtual int rowCap() const = 0;

    // The screen's lists and requests.
    virtual void createLists() = 0;
    virtual int rowCount() const = 0;
    // How the first load starts once the view is ready; the usual way is initTableData().
    virtual void startFirstLoad();
    virtual void sendFirstLoad() = 0;
    virtual void addItemsOnTop() = 0;
    virtual void addItemsOnBottom() = 0;
    // An asynchronous GET of an encoded address (see Endpoints) that holds this screen until it
    // ends; whose reply is read is the caller's.
    void startListRequest(const std::shared_ptr<HttpRequest> &request);
    // What follows every applied reply: the table is reloaded, the refresh ends or the cap decides
    // whether load more stays possible.
    virtual void replyApplied(ListRequest kind);
};
