/*
 * Each table still alive forgets this delegate; deleted tables read null and are skipped.
 */
#include "platform/lists/TableViewDelegate.h"

#include "platform/lists/TableView.h"

TableViewDelegate::~TableViewDelegate()
{
    for (const QPointer<TableView> &table : std::as_const(m_tables)) {
        if (table)
            table->forgetDelegate(this);
    }
}
