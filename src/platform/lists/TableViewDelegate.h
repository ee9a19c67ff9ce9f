#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/views/ScrollViewDelegate.h"

class QWidget;
class TableView;

// Optional layout and selection answers. A negative height means "use the table's own".
// Header and footer views returned here belong to the table from then on: it deletes one that a
// later reload no longer returns, and the rest with itself.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    virtual double heightForRowAtIndexPath(TableView *, const IndexPath &) { return -1; }
    virtual QWidget *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual double heightForHeaderInSection(TableView *, int) { return -1; }
    virtual QWidget *viewForFooterInSection(TableView *, int) { return nullptr; }
    virtual double heightForFooterInSection(TableView *, int) { return -1; }
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}
};
