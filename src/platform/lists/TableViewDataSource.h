#pragma once

#include "platform/lists/IndexPath.h"

#include <QString>

class TableView;
class TableViewCell;

// The screen's answers about the rows. The cell returned is handed to the table, which owns it.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }
};
