#pragma once

#include "platform/navigation/TableViewController.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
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
    // A reply read for the list: each row's text and where it leads, and the lines it logs.
    struct Rows
    {
        QStringList texts;
        QList<std::optional<QString>> targets;
        QStringList logLines;

        void append(const QString &text, const std::optional<QString> &target);
        // The one row of a reply without data.
        void appendNoDataRow();
    };
    // Empties the list and asks for the reply at the address; the reader makes the rows away from
    // the main thread, so it must use nothing but the body (and what it was made with).
    void load(const QByteArray &address, std::function<Rows(const QByteArray &body)> reader);
    // Opens what a row with a target leads to.
    virtual void openRow(const QString &text, const QString &target) = 0;

private:
    void showRows(Rows &&rows);

    QStringList items;
    QList<std::optional<QString>> targets;
};
