#pragma once

#include "common/ui/ArticleRows.h"
#include "common/ui/TypedPagingTableViewController.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The novice handbook: the service's handbook articles, one page asked for again on every load,
// each reply replacing the whole list. Rows open their articles.
class XsbdViewController : public TypedPagingTableViewController<ArticlePage>
{
    Q_OBJECT
public:
    XsbdViewController();

    void initCxck();
    void addItemsOnTop() override;
    void addItemsOnBottom() override;

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void createLists() override;
    int rowCount() const override;
    void sendFirstLoad() override;
    std::function<ArticlePage(const QByteArray &body)> replyReader() const override;
    void applyReply(ListRequest kind, ArticlePage &&page) override;

private:
    void sendHandbookRequest(ListRequest kind);
    void clearRows();

    ArticleRows items;
};
