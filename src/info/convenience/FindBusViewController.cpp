#include "info/convenience/FindBusViewController.h"

#include "common/service/readers/BusGroupsReply.h"
#include "common/service/Endpoints.h"
#include "common/ui/NetworkFailureAlert.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/convenience/FindBusDetailViewController.h"
#include "platform/views/Label.h"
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
    receiveData = QByteArray();
    receiveData->reserve(kReceiveCapacity);
}

void FindBusViewController::didReceiveData(UrlConnection *, const QByteArray &data)
{
    if (!receiveData)
        receiveData = QByteArray();
    receiveData->append(data);
}

void FindBusViewController::didFailWithError(UrlConnection *, const QString &description)
{
    showNetworkFailureAlert(description);
}

void FindBusViewController::connectionDidFinishLoading(UrlConnection *)
{
    const BusGroupsReply reply = BusGroupsReply::read(receiveData.value_or(QByteArray()));
    if (reply.hasData()) {
        for (const BusGroupsReply::Group &group : reply.groups) {
            SystemLog::write(QStringLiteral("Title:%1").arg(group.name));
            items.append(group.name);
            typeids.append(group.typeId);
        }
    } else {
        items.append(QStringLiteral("无信息"));
    }
    mainMenu()->reloadData();
}

qsizetype FindBusViewController::itemIndexForRow(int row) const
{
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
    if (index < 0 || index >= typeids.size() || index >= items.size())
        return;
    auto detail = std::make_shared<FindBusDetailViewController>();
    detail->setTitle(items.at(index));
    detail->setTypeids(typeids.at(index));
    pushWithEmptyBackTitle(this, detail);
}
