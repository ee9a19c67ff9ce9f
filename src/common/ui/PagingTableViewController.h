#pragma once

#include "common/ui/STableViewController.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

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

    // A list screen's values, given once when it is made.
    struct Settings
    {
        // The list's frame in a view under a translucent bar: from this top, as wide as the view,
        // the view's height less listHeightLess.
        double listTop = 0;
        double listHeightLess = 0;
        double rowHeight = 0;
        // Seconds from a pull's release, or the list's end reached, to the request.
        double refreshDelay = 0;
        double loadMoreDelay = 0;
        // Load more stays possible while a load more leaves fewer rows than this.
        int rowCap = 0;
    };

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
    explicit PagingTableViewController(const Settings &settings);

    // The screen's lists and requests.
    virtual void createLists() = 0;
    virtual int rowCount() const = 0;
    // How the first load starts once the view is ready; the usual way is initTableData().
    virtual void startFirstLoad();
    virtual void sendFirstLoad() = 0;
    virtual void addItemsOnTop() = 0;
    virtual void addItemsOnBottom() = 0;
    // What follows every applied reply: the table is reloaded, the refresh ends or the cap decides
    // whether load more stays possible.
    virtual void replyApplied(ListRequest kind);

private:
    QRectF listFrame();
    // The list's requests keep the screen from the moment they are asked for: the delay before
    // one is sent holds it too, so a list left during the delay still sends it once.
    void sendAfter(double seconds, void (PagingTableViewController::*send)());

    const Settings m_settings;
};
