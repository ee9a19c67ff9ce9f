#pragma once

#include "lookups/licence/JszcxDetail.h"
#include "platform/navigation/Screen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QStringList>

class TableView;
struct LicenceQueryReply;

// The result of the driving-licence query: one GET when the view loads, then eight labelled
// sections (status, dates, vehicle classes, points).
class JszcxDetailViewController : public Screen,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    JszcxDetailViewController();

    void setJszcxDetail(const JszcxDetail &detail);
    TableView *jszcxTableView() const { return m_jszcxTableView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Sends the query; it ends with the screen.
    void initData();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void showReply(const LicenceQueryReply &reply);
    JszcxDetail m_jszcxDetail;
    TableView *m_jszcxTableView = nullptr;

    QStringList resultArray;
    QStringList titleArray;
};
