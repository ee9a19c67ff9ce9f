#pragma once

#include "common/ui/TypedPagingTableViewController.h"
#include "info/roads/RoadConditionPage.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class CityPanel;
struct CityEntry;

// The real-time road conditions: the latest reports of the province's highways or of one city,
// newest first, paged by report id, with a city menu behind the right bar button "城市". Its first
// load goes out at once and is forgotten when the screen goes; refresh and load more hold the
// screen through their callbacks.
class SslkTableViewController : public TypedPagingTableViewController<RoadConditionPage>
{
    Q_OBJECT
public:
    SslkTableViewController();

    void viewDidLoad() override;

    void initSslk();
    void addItemsOnTop() override;
    void addItemsOnBottom() override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    // The place name of a choice code ("realtimeTrafficCityConfig").
    static std::optional<QString> getCityByCitySel(const QString &citySel);
    // The status name of a type code in its text form ("trafficStatus").
    static std::optional<QString> getStatusByType(const QString &type);
    // "yyyy-MM-dd HH:mm:ss" to "MM-dd HH:mm"; nothing when the text does not fit the pattern.
    static std::optional<QString> dateFromString(const QString &text);

    // The city menu.
    void rightNavBtn();
    // The menu's buttons, one per city of the city table and then the highways, each named after
    // its menu operation.
    void initView();

protected:
    void createLists() override;
    int rowCount() const override;
    void startFirstLoad() override;
    void sendFirstLoad() override;
    std::function<RoadConditionPage(const QByteArray &body)> replyReader() const override;
    void applyReply(ListRequest kind, RoadConditionPage &&page) override;
    void replyApplied(ListRequest kind) override;

private:
    void firstLoadRead(RoadConditionPage &&page);
    void clearLists();
    void appendPage(RoadConditionPage &&page);
    void appendNoDataEntry();
    void select(const CityEntry &entry);

    QStringList items;
    QStringList dates;
    QStringList types;
    QString citySel;
    QString city;
    qint32 topsslkid = 0;
    qint32 lastsslkid = 0;

    CityPanel *m_cityPanel = nullptr;
    // A load-more reply without data leaves the table and the cap alone.
    bool m_loadMoreHadData = false;
};
