#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>

// The liability diagrams: the titles of the service's cases; a row opens its case by position.
class TjzrViewController : public TableViewController
{
    Q_OBJECT
public:
    TjzrViewController();

    TableView *tjzrTableView() const { return tableView(); }

    void viewDidLoad() override;
    void initTjzr();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // The titles of a reply and the lines they log, made away from the main thread.
    struct Titles
    {
        QStringList rows;
        QStringList logLines;
    };
    static Titles readTitles(const QByteArray &body);
    void listArrived(Titles &&titles);

    QStringList items;
};
