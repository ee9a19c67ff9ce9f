#pragma once

#include "platform/lists/IndexPath.h"

#include <QList>
#include <QPointer>
#include <QString>

class TableView;
class TableViewCell;

// The screen's answers about the rows. The cell returned is handed to the table, which owns it.
// A data source that goes is forgotten by the tables it answers for; a screen names it after
// Screen among its bases, so that happens before the screen's view is torn down.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource();
    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }

private:
    friend class TableView;
    QList<QPointer<TableView>> m_tables;
};
