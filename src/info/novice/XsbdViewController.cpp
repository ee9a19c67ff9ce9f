/*
 * Shows the novice handbook as one page that is asked for again on every load. A first load, a
 * refresh and a load-more send the same handbook request and differ only in their kind. Every
 * reply clears the rows before adding its page. A reply without data leaves only the no-data row
 * after a first load or refresh, and leaves an empty list after a load-more.
 */
#include "info/novice/XsbdViewController.h"

#include "common/service/ArticlePage.h"
#include "common/ui/CxckCustomCell.h"
#include "common/service/Endpoints.h"
#include "platform/lists/TableView.h"

namespace {
const QString kCellIdentifier = QStringLiteral("CustomCellIdentifier");
const QString kNoDataRow = QStringLiteral("无新手宝典信息");
const QString kCategory = QStringLiteral("188");
}

XsbdViewController::XsbdViewController()
    : TypedPagingTableViewController({.listTop = 60, .listHeightLess = 20, .rowHeight = 90, .refreshDelay = 0.5,
                                      .loadMoreDelay = 1.0, .rowCap = 101})
{
}

void XsbdViewController::viewDidLoad()
{
    PagingTableViewController::viewDidLoad();
    // The cell class is registered after the base setup, before any row is drawn.
    tableView()->registerClass(kCellIdentifier, [] { return new CxckCustomCell(kCellIdentifier); });
}

void XsbdViewController::createLists()
{
    clearRows();
}

int XsbdViewController::rowCount() const
{
    return int(items.size());
}

void XsbdViewController::sendFirstLoad()
{
    initCxck();
}

// The handbook is one page: every load asks for it again.
void XsbdViewController::sendHandbookRequest(ListRequest kind)
{
    sendListRequest(kind, Endpoints::handbook());
}

void XsbdViewController::initCxck()
{
    sendHandbookRequest(ListRequest::FirstLoad);
}

void XsbdViewController::addItemsOnTop()
{
    sendHandbookRequest(ListRequest::Refresh);
}

void XsbdViewController::addItemsOnBottom()
{
    sendHandbookRequest(ListRequest::LoadMore);
}

void XsbdViewController::clearRows()
{
    items.clear();
}

std::function<ArticlePage(const QByteArray &)> XsbdViewController::replyReader() const
{
    // Every reply is read with the same fixed category.
    return [](const QByteArray &body) { return ArticlePage::read(body, kCategory); };
}

void XsbdViewController::applyReply(ListRequest kind, ArticlePage &&page)
{
    // Clearing first makes each reply replace the list, so repeated loads of the one page never
    // stack duplicates.
    clearRows();
    if (page.hasData)
        items.append(page);
    else if (kind != ListRequest::LoadMore)
        items.appendWithoutPage(kNoDataRow);
}

TableViewCell *XsbdViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = static_cast<CxckCustomCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    items.fill(cell, indexPath.row);
    return cell;
}

void XsbdViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Every row is passed to open, including the no-data row.
    table->deselectRowAtIndexPath(indexPath, true);
    items.open(this, indexPath.row);
}
