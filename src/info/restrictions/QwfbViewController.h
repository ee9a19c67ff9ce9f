#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>

// The official releases: a two-row menu opening the city restrictions and the traffic news.
class QwfbViewController : public TableViewController
{
    Q_OBJECT
public:
    void viewDidLoad() override;
    void initData();

    TableView *topLevel() const { return tableView(); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QStringList titleArray;
};
