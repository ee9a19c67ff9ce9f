#pragma once

#include "platform/TableViewController.h"

#include <QList>
#include <QStringList>
#include <optional>

// The articles of one service-guide category, loaded once; a row opens its article page, addressed
// with this screen's category.
class BsznDetailViewController : public TableViewController
{
    Q_OBJECT
public:
    BsznDetailViewController();

    QString catid() const { return m_catid; }
    // Before the view loads.
    void setCatid(const QString &catid) { m_catid = catid; }

    void viewDidLoad() override;
    void initBszn();

    TableView *mainMenu() const { return tableView(); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void readArticles(const QByteArray &body);

    QString m_catid;
    QStringList items;
    // The article page of each row; the no-data row, and an article sent without an id, have none.
    QList<std::optional<QString>> ids;
};
