/*
 * Lists the bus groups and opens the lines of a tapped group. initJcbs clears items and typeids
 * and starts a UrlConnection, with this screen receiving its callbacks. Those callbacks collect
 * the body in receiveData. When loading ends, readGroups parses the body on a worker, and
 * showGroups then appends names and type ids, which pair by index, and reloads. Rows show items in
 * reverse order.
 */
#include "info/convenience/FindBusViewController.h"

#include "common/service/readers/BusGroupsReply.h"
#include "common/service/Endpoints.h"
#include "common/ui/NetworkFailureAlert.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/convenience/FindBusDetailViewController.h"
#include "platform/views/Label.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/network/UrlConnection.h"

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
constexpr qsizetype kReceiveCapacity = 8000;
}

FindBusViewController::FindBusViewController()
    : InterfaceTableScreen(QStringLiteral("FindBusViewController"))
{
}

FindBusViewController::~FindBusViewController() = default;

void FindBusViewController::viewDidLoad()
{
    InterfaceTableScreen::viewDidLoad();
    registerDefaultCell(kCellIdentifier);
    initJcbs();
}

void FindBusViewController::initJcbs()
{
    items.clear();
    typeids.clear();
    const QByteArray address = Endpoints::busGroups();
    // The connection holds this screen until it ends.
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(address),
                                         sharedSelf<FindBusViewController>());
}

void FindBusViewController::didReceiveResponse(UrlConnection *)
{
    // Each new response starts an empty buffer with room reserved for 8000 bytes, which drops any
    // data from an earlier response.
    receiveData = QByteArray();
    receiveData->reserve(kReceiveCapacity);
}

void FindBusViewController::didReceiveData(UrlConnection *, const QByteArray &data)
{
    // Data that arrives before any response is still collected.
    if (!receiveData)
        receiveData = QByteArray();
    receiveData->append(data);
}

void FindBusViewController::didFailWithError(UrlConnection *, const QString &description)
{
    // On failure there is only the alert; the lists stay empty after initJcbs cleared them.
    showNetworkFailureAlert(description);
}

void FindBusViewController::connectionDidFinishLoading(UrlConnection *)
{
    // A long list costs the window its answers while it is read, so it is read on a worker; the
    // screen stays held until the groups are shown, as the connection held it.
    const QByteArray body = receiveData.value_or(QByteArray());
    RunLoop::performAfterWork<Groups>(
        this, [body] { return readGroups(body); },
        [self = sharedSelf<FindBusViewController>()](Groups &&groups) { self->showGroups(std::move(groups)); });
}

FindBusViewController::Groups FindBusViewController::readGroups(const QByteArray &body)
{
    const BusGroupsReply reply = BusGroupsReply::read(body);
    Groups groups;
    // The names and type ids are gathered even when there is no data; showGroups uses them only if
    // hasData is set.
    groups.hasData = reply.hasData();
    groups.names.reserve(reply.groups.size());
    groups.typeIds.reserve(reply.groups.size());
    groups.logLines.reserve(reply.groups.size());
    for (const BusGroupsReply::Group &group : reply.groups) {
        groups.logLines.append(QStringLiteral("Title:%1").arg(group.name));
        groups.names.append(group.name);
        groups.typeIds.append(group.typeId);
    }
    return groups;
}

void FindBusViewController::showGroups(Groups &&groups)
{
    if (groups.hasData) {
        SystemLog::write(groups.logLines);
        // Names and type ids are appended in the same order, so an index picks a group's name and
        // its type id together.
        items.append(std::move(groups.names));
        typeids.append(std::move(groups.typeIds));
    } else {
        // The placeholder gets no type id, so a tap on it fails the check in
        // didSelectRowAtIndexPath and does nothing.
        items.append(QStringLiteral("无信息"));
    }
    mainMenu()->reloadData();
}

qsizetype FindBusViewController::itemIndexForRow(int row) const
{
    // The rows run in reverse. With three items, row 0 shows item 2 and row 2 shows item 0.
    return items.size() - 1 - row;
}

int FindBusViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *FindBusViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Registered: the cell comes already in the table, so the font set below stays.
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    const qsizetype index = itemIndexForRow(indexPath.row);
    cell->textLabel()->setText(index >= 0 && index < items.size() ? items.at(index) : QString());
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void FindBusViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const qsizetype index = itemIndexForRow(indexPath.row);
    // Both sizes are checked because items can hold the placeholder while typeids is empty: with
    // one item and no type ids, index 0 returns here.
    if (index < 0 || index >= typeids.size() || index >= items.size())
        return;
    auto detail = std::make_shared<FindBusDetailViewController>();
    detail->setTitle(items.at(index));
    detail->setTypeids(typeids.at(index));
    pushWithEmptyBackTitle(this, detail);
}
