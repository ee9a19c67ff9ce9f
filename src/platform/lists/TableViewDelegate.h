#pragma once

#include "platform/lists/IndexPath.h"
#include "platform/views/ScrollViewDelegate.h"

#include <QList>
#include <QPointer>

class QWidget;
class TableView;

// Optional layout and selection answers. A negative height means "use the table's own".
// Header and footer views returned here belong to the table from then on: it deletes one that a
// later reload no longer returns, and the rest with itself.
// A delegate that goes is forgotten by the tables it answers for.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    ~TableViewDelegate() override;
    virtual double heightForRowAtIndexPath(TableView *, const IndexPath &) { return -1; }
    virtual QWidget *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual double heightForHeaderInSection(TableView *, int) { return -1; }
    virtual QWidget *viewForFooterInSection(TableView *, int) { return nullptr; }
    virtual double heightForFooterInSection(TableView *, int) { return -1; }
    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) {}

private:
    friend class TableView;
    QList<QPointer<TableView>> m_tables;
};
