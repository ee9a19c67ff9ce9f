/*
 * Lists the service-guide categories. viewDidLoad calls initBszn, which clears items and catids
 * and requests the category list; readCategories fills both lists in step and reloads the table.
 * Tapping a row that has a category id pushes a BsznDetailViewController titled with the row text
 * and given that id.
 */
#include "info/BsznViewController.h"

#include "common/CategoryListReply.h"
#include "common/Endpoints.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/ServiceGet.h"
#include "info/BsznDetailViewController.h"
#include "platform/Label.h"
#include "platform/SystemLog.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
const QString kNoDataRow = QStringLiteral("无信息");
}

BsznViewController::BsznViewController()
{
    // The category that was opened stays highlighted when the list comes back.
    setClearsSelectionOnViewWillAppear(false);
}

void BsznViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    initBszn();
}

void BsznViewController::initBszn()
{
    items.clear();
    catids.clear();
    startServiceGet(sharedSelf<BsznViewController>(), Endpoints::getCategory(),
                    [this](const QByteArray &body) { readCategories(body); });
}

void BsznViewController::readCategories(const QByteArray &body)
{
    const CategoryListReply reply = CategoryListReply::read(body);
    if (reply.hasData) {
        for (const CategoryListReply::Category &category : reply.categories) {
            // A category without a name still takes a row with empty text, which keeps items and
            // catids aligned by index.
            const QString name = category.catname.value_or(QString());
            SystemLog::write(QStringLiteral("Title:%1").arg(name));
            items.append(name);
            catids.append(category.catid);
        }
    } else {
        // A reply without data gives one no-data row whose empty catid makes it ignore taps.
        items.append(kNoDataRow);
        catids.append(std::nullopt);
    }
    if (TableView *table = mainMenu())
        table->reloadData();
}

int BsznViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *BsznViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    // value() returns an empty string for a row past the end.
    cell->textLabel()->setText(items.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void BsznViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Rows out of range and rows without a category id are ignored.
    if (indexPath.row < 0 || indexPath.row >= catids.size() || !catids.at(indexPath.row))
        return;
    auto articles = std::make_shared<BsznDetailViewController>();
    articles->setTitle(items.at(indexPath.row));
    // The catid is set before the push, because the detail screen requests its articles when its
    // view loads.
    articles->setCatid(*catids.at(indexPath.row));
    pushWithEmptyBackTitle(this, articles);
}
