/*
 * Pages a news list from the service into two lists kept index for index: items holds each row's
 * text, with the name, date and description on separate lines, and urlarray holds the article
 * address a tap opens, or none for the placeholder row. loadFirstPage and addItemsOnTop clear both
 * lists before asking, while addItemsOnBottom adds to them. readReply passes the "news" array of a
 * reply with a non-zero status to appendPage. appendPage moves the shared cursor, whose ids build
 * the next refresh and load-more addresses. Subclasses supply the addresses and the empty-list
 * text.
 */
#include "info/NewsTableViewController.h"

#include "app/AppDelegate.h"
#include "common/ArticlePageUrl.h"
#include "common/CxckCustomCell.h"
#include "common/NewsItem.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/StatusEnvelope.h"
#include "common/WebPageViewController.h"
#include "platform/SystemLog.h"
#include "platform/TableView.h"

#include <QJsonObject>

namespace {
const QString kCellIdentifier = QStringLiteral("CustomCellIdentifier");
constexpr char kCategory[] = "65";
}

QRectF NewsTableViewController::listFrame(const QRectF &bounds) const
{
    return QRectF(0, 65, bounds.width(), bounds.height() - 60);
}

double NewsTableViewController::listRowHeight() const
{
    return 90;
}

double NewsTableViewController::refreshDelay() const
{
    return 0.5;
}

double NewsTableViewController::loadMoreDelay() const
{
    return 1.0;
}

int NewsTableViewController::rowCap() const
{
    return 81;
}

void NewsTableViewController::createLists()
{
    // The factory makes every dequeued cell a CxckCustomCell, which is what lets
    // cellForRowAtIndexPath cast it without a check.
    tableView()->registerClass(kCellIdentifier, [] { return new CxckCustomCell(kCellIdentifier); });
    clearRows();
}

int NewsTableViewController::rowCount() const
{
    return int(items.size());
}

void NewsTableViewController::clearRows()
{
    items.clear();
    urlarray.clear();
}

void NewsTableViewController::loadFirstPage()
{
    // Replies append, so without this clearing the first page would follow rows that are already
    // shown.
    clearRows();
    sendListRequest(ListRequest::FirstLoad, contentAddress(Page::First, 0));
}

void NewsTableViewController::addItemsOnTop()
{
    // clearRows leaves the cursor alone, so the address below still asks for entries newer than
    // the last newest id. After a refresh the list holds only those newer entries.
    clearRows();
    const QString address = contentAddress(Page::NewerThanNewest, cursor.newestId);
    SystemLog::write(QStringLiteral("Top Link:%1").arg(AppDelegate::getWebDomainName() + address));
    sendListRequest(ListRequest::Refresh, address);
}

void NewsTableViewController::addItemsOnBottom()
{
    // The rows are kept, and the reply appends entries older than the oldest one shown.
    sendListRequest(ListRequest::LoadMore, contentAddress(Page::OlderThanOldest, cursor.oldestId));
}

void NewsTableViewController::readReply(ListRequest kind, const QByteArray &body)
{
    const StatusEnvelope reply = StatusEnvelope::parse(body);
    if (reply.isNonZero()) {
        appendPage(reply.list(QStringLiteral("news")));
    } else if (kind == ListRequest::FirstLoad) {
        // With newestId reset to 0, the next refresh asks for entries newer than id 0.
        cursor.newestId = 0;
        items.append(noDataText());
        urlarray.append(std::nullopt);
    }
}

void NewsTableViewController::appendPage(const QJsonArray &news)
{
    const QString idKey = QStringLiteral("id");
    // On an empty array, or a first entry without an id, nothing is added and the cursor keeps its
    // old ids.
    if (news.isEmpty() || !news.first().toObject().contains(idKey))
        return;
    // The first entry is taken as the newest.
    cursor.newestId = IdCursor::idValue(news.first().toObject().value(idKey));
    const QString webDomainName = AppDelegate::getWebDomainName();
    for (const QJsonValue &value : news) {
        const QJsonObject entry = value.toObject();
        const QJsonValue id = entry.value(idKey);
        items.append(NewsItem::rowText(entry));
        // Each address is built from the domain, the fixed category and the entry's id, at the
        // same index as its text.
        urlarray.append(ArticlePageUrl::build(webDomainName, QString::fromLatin1(kCategory),
                                              StatusEnvelope::text(id)));
        // After the loop this holds the last entry's id. For ids 120, 119 and 118, newestId is 120
        // and oldestId is 118, so the next load-more asks for entries older than 118.
        cursor.oldestId = IdCursor::idValue(id);
    }
}

TableViewCell *NewsTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = static_cast<CxckCustomCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (items.isEmpty()) {
        // Rows still drawn after a clearing: the list is waiting for its reply.
        refreshCompleted();
        return cell;
    }
    if (indexPath.row < 0 || indexPath.row >= items.size())
        return cell;
    // QStringList::value gives an empty string for a missing line, so the one-line placeholder
    // fills only the name.
    const QStringList lines = items.at(indexPath.row).split(QLatin1Char('\n'));
    cell->setName(lines.value(0));
    cell->setDate(lines.value(1));
    cell->setDec(lines.value(2));
    return cell;
}

void NewsTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    if (items.isEmpty() || indexPath.row < 0 || indexPath.row >= items.size())
        return;
    table->deselectRowAtIndexPath(indexPath, true);
    const std::optional<QString> &url = urlarray.at(indexPath.row);
    // The placeholder row has no address, so a tap on it only deselects.
    if (!url)
        return;
    auto page = std::make_shared<WebPageViewController>();
    // The page title is the row text's first line, the entry's name.
    page->setTitle(items.at(indexPath.row).section(QLatin1Char('\n'), 0, 0));
    page->setUrl(*url);
    pushWithEmptyBackTitle(this, page);
}
