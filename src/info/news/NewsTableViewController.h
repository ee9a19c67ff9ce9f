#pragma once

#include "common/ui/ArticleRows.h"
#include "common/service/Endpoints.h"
#include "common/service/IdCursor.h"
#include "common/ui/TypedPagingTableViewController.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A list of the service's articles ("news") paged by entry id: each row shows an article's title,
// time and description and opens its page. The screens built on it differ only in their address
// and their no-data text.
class NewsTableViewController : public TypedPagingTableViewController<ArticlePage>
{
    Q_OBJECT
public:
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void addItemsOnTop() override;
    void addItemsOnBottom() override;

protected:
    NewsTableViewController();

    // The address of the list's first page, or of the page next to a cursor id.
    virtual QByteArray contentAddress(std::optional<Endpoints::IdPage> page) const = 0;
    // The only row of a first load without data.
    virtual QString noDataText() const = 0;

    // Empties the list and asks for the first page.
    void loadFirstPage();

    void createLists() override;
    int rowCount() const override;
    std::function<ArticlePage(const QByteArray &body)> replyReader() const override;
    void applyReply(ListRequest kind, ArticlePage &&page) override;

private:
    void clearRows();
    void appendPage(const ArticlePage &page);

    ArticleRows items;
    // The first id of the latest page whose rows were added (0 after a first load without data)
    // and the last id of that page.
    IdCursor cursor;
};
