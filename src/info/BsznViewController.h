#pragma once

#include "platform/TableViewController.h"

#include <QList>
#include <QStringList>
#include <optional>

// The service guide: its categories, loaded once; a category row opens its articles.
class BsznViewController : public TableViewController
{
    Q_OBJECT
public:
    BsznViewController();

    void viewDidLoad() override;
    void initBszn();

    // The table the categories are shown in.
    TableView *mainMenu() const { return tableView(); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void readCategories(const QByteArray &body);

    QStringList items;
    // Paired with items; the no-data row, and a category sent without an id, have none.
    QList<std::optional<QString>> catids;
};
