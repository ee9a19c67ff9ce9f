#pragma once

#include "platform/navigation/TableViewController.h"

#include <QStringList>

// The novice school: a menu read from the bundled list "Xsxt"; its first entry opens the novice
// handbook, the others are not served yet. A tapped row stays highlighted, also once the menu
// comes back from the handbook.
class XsxtViewController : public TableViewController
{
    Q_OBJECT
public:
    XsxtViewController();

    void viewDidLoad() override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    // The menu's rows: the keys of "Xsxt" in the order in which they stand in the file.
    QStringList listData;
};
