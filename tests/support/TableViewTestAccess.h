#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/lists/TableView.h"

// Taps a row as a user's click on it does, whether or not the row is in sight.
class TableViewTestAccess
{
public:
    static void tapRow(TableView *table, const IndexPath &indexPath) { table->tapRowAtIndexPath(indexPath); }
};
