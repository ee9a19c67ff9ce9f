#pragma once

#include "common/PagingTableViewController.h"

#include "common/NewsItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class CityPanel;

// The travel reference: the service's travel-reference articles of one city, paged by entry id,
// with a panel of city buttons behind the right bar button "城市".
class CxckTableViewController : public PagingTableViewController
{
    Q_OBJECT
public:
    CxckTableViewController();
    ~CxckTableViewController() override;

    void viewDidLoad() override;

    void initCxck();
    void addItemsOnTop() override;
    void addItemsOnBottom() override;

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The city panel.
    void rightNavBtn();
    void initView();
    void sjzSelect();
    void tsSelect();
    void qhdSelect();
    void hdSelect();
    void xtSelect();
    void bdSelect();
    void zjkSelect();
    void cdSelect();
    void czSelect();
    void lfSelect();
    void hsSelect();

protected:
    QRectF listFrame(const QRectF &bounds) const override;
    double listRowHeight() const override;
    double refreshDelay() const override;
    double loadMoreDelay() const override;
    int rowCap() const override;

    void createLists() override;
    int rowCount() const override;
    void sendFirstLoad() override;
    void readReply(ListRequest kind, const QByteArray &body) override;

private:
    void clearRows();
    void appendPage(const QList<NewsItem> &news);
    void selectCity(int position);

    QStringList items;
    // One place per row; the no-data row has no address.
    QList<std::optional<QString>> urlarray;
    qint32 topcxckid = 0;
    qint32 lastcxckid = 0;
    QString citySel;

    CityPanel *m_cityPanel = nullptr;
};
