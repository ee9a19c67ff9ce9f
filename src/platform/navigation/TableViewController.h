#pragma once

#include "platform/navigation/Screen.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>

// A screen whose view is one table filling it, with the screen as the table's data source and
// delegate. Subclasses override the data-source and delegate operations they answer; until they
// do, the table has one empty section.
class TableViewController : public Screen, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TableViewController(TableView::Style style = TableView::Style::Plain);
    ~TableViewController() override;

    // The table; made with the view, so null until the view is first asked for.
    TableView *tableView() const;

    // On by default: a row still selected when the screen comes back (from a screen it opened)
    // fades out as the screen appears.
    bool clearsSelectionOnViewWillAppear() const;
    void setClearsSelectionOnViewWillAppear(bool clears);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    TableView::Style m_style;
    QPointer<TableView> m_tableView;
    bool m_clearsSelectionOnViewWillAppear = true;
};
