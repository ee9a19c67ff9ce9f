#pragma once

#include "common/ui/InterfaceTableScreen.h"

#include <QList>
#include <QStringList>
#include <optional>

struct BusLinesReply;

// The lines of one airport bus group: one section per line, headed by its name, holding its text.
class FindBusDetailViewController : public InterfaceTableScreen
{
    Q_OBJECT
public:
    FindBusDetailViewController();
    ~FindBusDetailViewController() override;

    QString typeids() const { return m_typeids; }
    void setTypeids(const QString &typeids) { m_typeids = typeids; }

    void viewDidLoad() override;
    void initBszn();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    QStringList items;
    // Paired with items; a line without a text has none, and the no-data section has no entry.
    QList<std::optional<QString>> ids;

private:
    void showLines(const BusLinesReply &reply);

    QString m_typeids;
};
