/*
 * Shows the articles of one category. viewDidLoad calls initBszn, which clears both lists and
 * requests the category's content; readArticles then fills items and ids in step and reloads the
 * table. A tap on a row that has an address pushes a web page titled with the row text. m_catid
 * must be set before the view loads, since the request and each article address use it.
 */
#include "info/BsznDetailViewController.h"

#include "common/Endpoints.h"
#include "common/NewsListReply.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/ServiceGet.h"
#include "common/WebPageViewController.h"
#include "platform/Label.h"
#include "platform/SystemLog.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
const QString kNoDataRow = QStringLiteral("无信息");
}

BsznDetailViewController::BsznDetailViewController()
{
    // The selected row stays selected when the screen reappears.
    setClearsSelectionOnViewWillAppear(false);
}

void BsznDetailViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    initBszn();
}

void BsznDetailViewController::initBszn()
{
    items.clear();
    ids.clear();
    startServiceGet(sharedSelf<BsznDetailViewController>(), Endpoints::contentOfCategory(m_catid),
                    [this](const QByteArray &body) { readArticles(body); });
}

void BsznDetailViewController::readArticles(const QByteArray &body)
{
    const NewsListReply reply = NewsListReply::read(body);
    if (reply.hasData) {
        for (const NewsItem &item : reply.news) {
            const QString row = item.rowText();
            SystemLog::write(row);
            items.append(row);
            // An article without an id gets no address, so its row ignores taps; ids still gains
            // one entry per row.
            ids.append(item.id ? std::optional(QString::fromLatin1(Endpoints::articlePage(m_catid, *item.id)))
                               : std::nullopt);
        }
    } else {
        // A reply without data gives a single no-data row with no address, so the list is not left
        // empty once a reply arrives.
        items.append(kNoDataRow);
        ids.append(std::nullopt);
    }
    if (TableView *table = mainMenu())
        table->reloadData();
}

int BsznDetailViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *BsznDetailViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    // value() returns an empty string for a row past the end.
    cell->textLabel()->setText(items.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void BsznDetailViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Rows out of range and rows without an address are ignored.
    if (indexPath.row < 0 || indexPath.row >= ids.size() || !ids.at(indexPath.row))
        return;
    auto page = std::make_shared<WebPageViewController>();
    page->setTitle(items.at(indexPath.row));
    page->setUrl(*ids.at(indexPath.row));
    pushWithEmptyBackTitle(this, page);
}
