#pragma once

#include "home/AdvertHeaderViewDelegate.h"
#include "home/Title.h"
#include "home/TitleCellDelegate.h"

#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class AdvertHeaderView;
class TableView;

// The home menu, root of the navigation stack: the headline banner above rows of four service
// tiles read from the "Products" list. Every tap first checks that the network can be reached.
class ViewController : public Screen,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public TitleCellDelegate,
                       public AdvertHeaderViewDelegate
{
    Q_OBJECT
public:
    static constexpr int NotReachable = -1;
    static constexpr int ReachableViaWiFi = 0;
    static constexpr int ReachableViaWWAN = 1;
    static constexpr int UnknownReachability = -9999999;

    // menuName names the property list of the tiles (the application's is "Products").
    explicit ViewController(const QString &menuName = QStringLiteral("Products"));
    ~ViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadData();
    const QList<Title> &titleList() const { return m_titleList; }
    TableView *tableView() const { return m_tableView; }
    AdvertHeaderView *advertHeaderView() const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    double heightForHeaderInSection(TableView *tableView, int section) override;

    void actionWithFlag(TitleCell *titleCell, qint64 flag) override;
    void actionWithFlag(AdvertHeaderView *advertHeaderView, const QString &flag) override;

    int connectedToNetwork();
    void openView(qint64 flag);

private:
    void open(std::shared_ptr<Screen> next, const QString &title);
    void showNoNetworkAlert();
    void showInDevelopmentAlert();

    QString m_menuName;
    QList<Title> m_titleList;
    TableView *m_tableView = nullptr;
    QPointer<AdvertHeaderView> m_banner;
};
