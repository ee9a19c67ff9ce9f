/*
 * Drives the list screens of the service guide. viewDidLoad registers the plain cell and then
 * calls the subclass's initBszn. load sends the request, and the reply's Rows reach showRows,
 * which logs them and swaps in the texts and targets together before reloading the table. A tap
 * passes the row's text and target to openRow. items and targets stay index-aligned: load empties
 * both, and showRows replaces both from the same Rows.
 */
#include "info/office/GuideListViewController.h"

#include "common/ui/ServiceRequests.h"
#include "platform/core/SystemLog.h"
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
    // Registered before initBszn runs, so any reload started from it can dequeue this cell.
    tableView()->registerClass(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    });
    initBszn();
}

void GuideListViewController::Rows::append(const QString &text, const std::optional<QString> &target)
{
    // Appending to both lists at once keeps row i's text and target at the same index.
    texts.append(text);
    targets.append(target);
}

void GuideListViewController::Rows::appendNoDataRow()
{
    // With no target, a tap on this row is dropped by didSelectRowAtIndexPath.
    append(kNoDataRow, std::nullopt);
}

void GuideListViewController::load(const QByteArray &address, std::function<Rows(const QByteArray &body)> reader)
{
    // Both are emptied together so they stay the same length while the request is out.
    items.clear();
    targets.clear();
    sendServiceRequest<Rows>(*this, RequestLifetime::KeepsScreen, address, std::move(reader),
                             [this](Rows &&rows) { showRows(std::move(rows)); });
}

void GuideListViewController::showRows(Rows &&rows)
{
    SystemLog::write(rows.logLines);
    // Taken, not copied: a reply may bring 100,000 rows.
    items = std::move(rows.texts);
    targets = std::move(rows.targets);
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
    // value() gives an empty text for a row outside items instead of failing.
    cell->textLabel()->setText(items.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void GuideListViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Returns when the row is outside targets or its target is nullopt, as for the no-data row.
    if (indexPath.row < 0 || indexPath.row >= targets.size() || !targets.at(indexPath.row))
        return;
    // items.at is safe here only because items and targets have the same length.
    openRow(items.at(indexPath.row), *targets.at(indexPath.row));
}
