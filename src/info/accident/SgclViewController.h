#pragma once

#include "platform/resources/PropertyList.h"
#include "platform/navigation/TableViewController.h"

#include <QStringList>

// Accident handling: sections of entries from the "Sgcl" resource, each entry opening the road
// rescue or alarm dial list, the liability diagrams or a procedure page. What a row opens depends
// only on its (section, row) place, never on its title.
class SgclViewController : public TableViewController
{
    Q_OBJECT
public:
    SgclViewController();

    PropertyList dictData() const { return m_dictData; }
    void setDictData(const PropertyList &dictData);
    QStringList listData() const { return m_listData; }
    void setListData(const QStringList &listData);

    // The resource's section titles in the menu's fixed order, whatever order the resource keeps:
    // the order list's titles first, then any other title in resource order.
    static QStringList sectionTitlesInOrder(const PropertyList &sections, const QStringList &order);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    QStringList rowTitles(int section) const;
    void openDialList(const QString &title, const QStringList &numbers, const QStringList &names);
    void openPage(const QString &title, const QString &catid, const QString &id);

    PropertyList m_dictData;
    QStringList m_listData;
};
