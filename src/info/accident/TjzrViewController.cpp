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
    items.clear();
    initTjzr();
}

void TjzrViewController::initTjzr()
{
    items.clear();
    auto self = sharedSelf<TjzrViewController>();
    startServiceGet(self, Endpoints::getPic(), [self](const QByteArray &body) { self->listArrived(body); });
}

void TjzrViewController::listArrived(const QByteArray &body)
{
    const PictureListReply reply = PictureListReply::read(body);
    if (reply.hasData()) {
        for (const QString &title : reply.titles) {
            SystemLog::write(QStringLiteral("Title:%1").arg(title));
            items.append(title);
        }
    } else {
        items.append(QStringLiteral("无图解责任信息"));
    }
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
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, CellIdentifier);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
    cell->textLabel()->setText(items.value(indexPath.row));
    return cell;
}

void TjzrViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The placeholder row too: the detail asks the service again by position.
    auto detail = std::make_shared<TjzrDetailViewController>();
    detail->setTitle(QStringLiteral("图解责任"));
    detail->setRow(indexPath.row);
    pushWithEmptyBackTitle(this, detail);
}
