#pragma once

#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QSize>

class ScrollView;
class TableView;

// Base of the pull-to-refresh lists: a table filling the view, a header above the content that is
// pulled down to refresh, and a footer below the last row that asks for more when it comes near.
// It turns the table's scroll callbacks into refresh() and loadMore() and pins or unpins the header.
class STableViewController : public Screen, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    STableViewController();
    ~STableViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    TableView *tableView() const;
    QWidget *headerView() const;
    QWidget *footerView() const;
    QRectF headerViewFrame() const;

    // The screen takes ownership of the view given (also when there is no table yet, which drops it).
    void setHeaderView(QWidget *view);
    void setFooterView(QWidget *view);
    void setFooterViewVisibility(bool visible);

    bool isDragging() const;
    bool isRefreshing() const;
    bool isLoadingMore() const;
    bool canLoadMore() const;
    void setCanLoadMore(bool canLoadMore);
    bool pullToRefreshEnabled() const;
    void setPullToRefreshEnabled(bool enabled);
    bool clearsSelectionOnViewWillAppear() const;
    void setClearsSelectionOnViewWillAppear(bool clears);

    // The height of a pull that refreshes (48 without a header frame) and of the footer.
    double headerRefreshHeight() const;
    double footerLoadMoreHeight() const;

    virtual void pinHeaderView();
    virtual void unpinHeaderView();
    void willBeginRefresh();
    virtual void willShowHeaderView(ScrollView *scrollView);
    // While the list is dragged down; pastThreshold tells whether a release now would refresh.
    virtual void headerViewDidScroll(bool pastThreshold, ScrollView *scrollView);
    virtual bool refresh();
    void refreshCompleted();
    virtual void willBeginLoadingMore();
    virtual bool loadMore();
    virtual void loadMoreCompleted();
    void allLoadingCompleted();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void scrollViewWillBeginDragging(ScrollView *scrollView) override;
    void scrollViewDidScroll(ScrollView *scrollView) override;
    void scrollViewDidEndDragging(ScrollView *scrollView, bool willDecelerate) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initialize();

    bool m_pullToRefreshEnabled = true;
    bool m_canLoadMore = true;
    bool m_clearsSelectionOnViewWillAppear = true;
    QPointer<TableView> m_tableView;
    QPointer<QWidget> m_headerView;
    QRectF m_headerViewFrame;
    bool m_isRefreshing = false;
    QPointer<QWidget> m_footerView;
    bool m_isLoadingMore = false;
    bool m_isDragging = false;
    QSize m_laidOutViewSize;
};
