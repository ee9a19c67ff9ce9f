/*
 * Lists the titles of the liability diagrams. viewDidLoad registers a cell with a disclosure arrow
 * and calls initTjzr, which clears items and asks the service for the list. readTitles turns the
 * reply body into row titles plus the lines to log. listArrived logs those lines, appends the
 * titles and reloads the table. A tapped row passes only its index to the detail screen.
 */
#include "info/accident/TjzrViewController.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/PictureListReply.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/ServiceRequests.h"
#include "info/accident/TjzrDetailViewController.h"
#include "platform/views/Label.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableViewCell.h"


namespace {
const QString CellIdentifier = QStringLiteral("Cell");
}

TjzrViewController::TjzrViewController() = default;

void TjzrViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->registerClass(CellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, CellIdentifier);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    });
    items.clear();
    initTjzr();
}

void TjzrViewController::initTjzr()
{
    // listArrived appends, so clearing here keeps a repeated initTjzr from doubling the rows.
    items.clear();
    sendServiceRequest<Titles>(*this, RequestLifetime::KeepsScreen, Endpoints::getPic(),
                               &TjzrViewController::readTitles,
                               [this](Titles &&titles) { listArrived(std::move(titles)); });
}

TjzrViewController::Titles TjzrViewController::readTitles(const QByteArray &body)
{
    PictureListReply reply = PictureListReply::read(body);
    Titles titles;
    // Without data there is one placeholder row and nothing to log.
    if (!reply.hasData()) {
        titles.rows.append(QStringLiteral("无图解责任信息"));
        return titles;
    }
    titles.logLines.reserve(reply.titles.size());
    for (const QString &title : std::as_const(reply.titles))
        titles.logLines.append(QStringLiteral("Title:%1").arg(title));
    // The titles are moved only after the log lines are built, since moving empties reply.titles.
    titles.rows = std::move(reply.titles);
    return titles;
}

void TjzrViewController::listArrived(Titles &&titles)
{
    SystemLog::write(titles.logLines);
    // Moved, not copied: a reply may bring 100,000 titles.
    items.append(std::move(titles.rows));
    // The reply may arrive when the table is absent, and then only items is updated.
    if (tableView())
        tableView()->reloadData();
}

int TjzrViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *TjzrViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(CellIdentifier);
    // value() gives an empty title for a row beyond items.
    cell->textLabel()->setText(items.value(indexPath.row));
    return cell;
}

void TjzrViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The placeholder row too: the detail asks the service again by position.
    auto detail = std::make_shared<TjzrDetailViewController>();
    detail->setTitle(QStringLiteral("图解责任"));
    // Only the position travels; the detail screen asks the service for the diagram at that index.
    detail->setRow(indexPath.row);
    pushWithEmptyBackTitle(this, detail);
}
