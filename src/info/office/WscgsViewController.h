#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>

// The online vehicle office: the rows of the bundled list "Wscgs", each with its icon; the first
// three open the service guide, the police phone directory and the violation-code lookup.
class WscgsViewController : public TableViewController
{
    Q_OBJECT
public:
    WscgsViewController();

    const QStringList &listData() const { return m_listData; }

    void viewDidLoad() override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // The keys of "Wscgs" in file order: the rows, top to bottom.
    QStringList m_listData;
};
