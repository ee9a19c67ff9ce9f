#pragma once

#include "info/restrictions/CityRestrictionViewController.h"

#include <QStringList>

// The restricted vehicle types of a city, one row per type, each row as high as its text.
class XxcxViewController : public CityRestrictionViewController
{
    Q_OBJECT
public:
    XxcxViewController();

    void viewDidLoad() override;
    void initData() override;

    TableView *xxcxTableView() const { return restrictionTable(); }
    // The text a row shows: the vehicle type on its first line, then the restriction.
    QString rowText(int row) const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    double heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

private:
    // A reply read and measured away from the main thread.
    struct Rows
    {
        QStringList items;
        QStringList carType;
        QList<double> heights;
    };
    static Rows readRows(const QByteArray &body);
    void showRows(Rows &&rows);
    static double rowHeight(const QString &text);

    QStringList items;
    // Parallel to the vehicle-type rows of items; the no-data row has none.
    QStringList carType;
    // Each row's height, parallel to items.
    QList<double> heights;
    RequestSeries m_chexing;
};
