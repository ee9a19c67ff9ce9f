#include "info/office/GuideListViewController.h"

#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
const QString kNoDataRow = QStringLiteral("无信息");
}

GuideListViewController::GuideListViewController()
{
    // The row that was opened stays highlighted when the list comes back.
    setClearsSelectionOnViewWillAppear(false);
}

void GuideListViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    initBszn();
}

void GuideListViewController::clearRows()
{
    items.clear();
    targets.clear();
}

void GuideListViewController::appendRow(const QString &text, const std::optional<QString> &target)
{
    items.append(text);
    targets.append(target);
}

void GuideListViewController::appendNoDataRow()
{
    appendRow(kNoDataRow, std::nullopt);
}

void GuideListViewController::showRows()
{
    if (TableView *table = mainMenu())
        table->reloadData();
}

int GuideListViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *GuideListViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    cell->textLabel()->setText(items.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void GuideListViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= targets.size() || !targets.at(indexPath.row))
        return;
    openRow(items.at(indexPath.row), *targets.at(indexPath.row));
}
