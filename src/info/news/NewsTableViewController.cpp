/*
 * Runs the shared paging list of articles. A first load or a refresh empties the rows and asks for
 * a page, while loading more asks for the page older than the oldest id shown. Each reply is read
 * with a fixed category, and when it adds rows the id cursor moves to that page's ends before the
 * rows are appended. Addresses come from the subclass's contentAddress, so the same flow serves
 * each news screen.
 */
#include "info/news/NewsTableViewController.h"

#include "common/ui/CxckCustomCell.h"
#include "common/service/ArticlePage.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"

namespace {
const QString kCellIdentifier = QStringLiteral("CustomCellIdentifier");
constexpr char kCategory[] = "65";
}

NewsTableViewController::NewsTableViewController()
    : TypedPagingTableViewController({.listTop = 65, .listHeightLess = 60, .rowHeight = 90, .refreshDelay = 0.5,
                                      .loadMoreDelay = 1.0, .rowCap = 81})
{
}

void NewsTableViewController::createLists()
{
    tableView()->registerClass(kCellIdentifier, [] { return new CxckCustomCell(kCellIdentifier); });
    // The list starts empty, and rows come only from replies.
    clearRows();
}

int NewsTableViewController::rowCount() const
{
    return int(items.size());
}

void NewsTableViewController::clearRows()
{
    items.clear();
}

void NewsTableViewController::loadFirstPage()
{
    clearRows();
    sendListRequest(ListRequest::FirstLoad, contentAddress(std::nullopt));
}

void NewsTableViewController::addItemsOnTop()
{
    // The rows are cleared before a refresh, so its reply replaces the list rather than sitting on
    // top of it.
    clearRows();
    // A refresh asks for entries newer than newestId, which is 0 after a first load without data.
    const QByteArray address = contentAddress(Endpoints::IdPage::newerThan(cursor.newestId));
    SystemLog::write(QStringLiteral("Top Link:%1").arg(QString::fromUtf8(address)));
    sendListRequest(ListRequest::Refresh, address);
}

void NewsTableViewController::addItemsOnBottom()
{
    // Load-more keeps the current rows and asks for entries older than the oldest id shown.
    sendListRequest(ListRequest::LoadMore, contentAddress(Endpoints::IdPage::olderThan(cursor.oldestId)));
}

std::function<ArticlePage(const QByteArray &)> NewsTableViewController::replyReader() const
{
    return [](const QByteArray &body) { return ArticlePage::read(body, QString::fromLatin1(kCategory)); };
}

void NewsTableViewController::applyReply(ListRequest kind, ArticlePage &&page)
{
    // A refresh or load-more reply without data adds nothing, so a list cleared by a refresh stays
    // empty.
    if (page.hasData) {
        appendPage(page);
    } else if (kind == ListRequest::FirstLoad) {
        cursor.newestId = 0;
        items.appendWithoutPage(noDataText());
    }
}

void NewsTableViewController::appendPage(const ArticlePage &page)
{
    // A page that adds no rows leaves the cursor unchanged, so the next request keeps the same
    // ids.
    if (!page.addsRows())
        return;
    cursor.newestId = page.newestId;
    cursor.oldestId = page.oldestId;
    items.append(page);
}

TableViewCell *NewsTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = static_cast<CxckCustomCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (items.isEmpty()) {
        // Rows still drawn after a clearing: the list is waiting for its reply.
        refreshCompleted();
        return cell;
    }
    items.fill(cell, indexPath.row);
    return cell;
}

void NewsTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Taps on rows that hold no article, such as a cleared list, are ignored.
    if (!items.contains(indexPath.row))
        return;
    table->deselectRowAtIndexPath(indexPath, true);
    items.open(this, indexPath.row);
}
