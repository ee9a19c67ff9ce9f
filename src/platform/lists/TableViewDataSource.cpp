/*
 * Each table still alive forgets this data source; deleted tables read null and are skipped.
 */
#include "platform/lists/TableViewDataSource.h"

#include "platform/lists/TableView.h"

TableViewDataSource::~TableViewDataSource()
{
    for (const QPointer<TableView> &table : std::as_const(m_tables)) {
        if (table)
            table->forgetDataSource(this);
    }
}
