#pragma once

#include "platform/lists/TableViewController.h"

#include <QList>
#include <QStringList>
#include <optional>

// A list of the service guide, loaded once: one plain row with a disclosure mark per entry, each
// paired with where it leads. The no-data row, and an entry sent without an id, lead nowhere.
class GuideListViewController : public TableViewController
{
    Q_OBJECT
public:
    GuideListViewController();

    void viewDidLoad() override;
    virtual void initBszn() = 0;

    // The table the rows are shown in.
    TableView *mainMenu() const { return tableView(); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void clearRows();
    void appendRow(const QString &text, const std::optional<QString> &target);
    void appendNoDataRow();
    void showRows();
    // Opens what a row with a target leads to.
    virtual void openRow(const QString &text, const QString &target) = 0;

private:
    QStringList items;
    QList<std::optional<QString>> targets;
};
