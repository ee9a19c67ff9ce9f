#pragma once

#include "platform/navigation/TableViewController.h"

#include <QByteArray>
#include <QStringList>

// The violation codes found for a search text: one section per code, headed by the code, with six
// rows (the violation, points, fine, penalty, measure and the remark on the fine).
class WfjfcxDetailViewController : public TableViewController
{
    Q_OBJECT
public:
    WfjfcxDetailViewController();

    QString searchKey() const { return m_searchKey; }
    // Before the view loads.
    void setSearchKey(const QString &searchKey) { m_searchKey = searchKey; }

    void viewDidLoad() override;
    void initData();

    TableView *wfjfcxDetailTableView() const { return tableView(); }

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // A reply's values as the lists below hold them, made away from the main thread.
    struct Columns
    {
        QStringList code;
        QStringList wfxw;
        QStringList kffs;
        QStringList fkje;
        QStringList xzcf;
        QStringList cfcs;
        QStringList fkbz;
    };
    static Columns readColumns(const QByteArray &body);
    void showCodes(Columns &&columns);
    // The list that holds a row's values, by row (the order of the captions).
    const QStringList &listForRow(int row) const;

    QString m_searchKey;
    // Parallel: entry i of every list belongs to section i.
    QStringList codeArray;
    QStringList wfxwArray;
    QStringList kffsArray;
    QStringList fkjeArray;
    QStringList xzcfArray;
    QStringList cfcsArray;
    QStringList fkbzArray;
    // The row captions, once a reply has arrived.
    QStringList titleArray;
};
