#include "info/convenience/RootViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/WebPageViewController.h"
#include "info/convenience/FindBusViewController.h"
#include "info/map/POIViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("RootMenuCell");
const QString kIconName = QStringLiteral("menuIcon");
const QString kTitleName = QStringLiteral("menuTitle");
constexpr int kRows = 3;
constexpr int kTitleLines = 20;
constexpr int kTitleSize = 14;
}

RootViewController::RootViewController() = default;

RootViewController::~RootViewController() = default;

void RootViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    _demoNameArray = {QStringLiteral("地图检索"), QStringLiteral("机场巴士查询"), QStringLiteral("高速公路服务区查询")};
    auto map = std::make_shared<POIViewController>();
    map->setTitle(QStringLiteral("地图检索"));
    _viewControllerArray = {map};
    setTitle(tr("便民服务"));
    // Registered: cells come already in the table, so the fonts set on their labels stay.
    tableView()->registerClass(kCellIdentifier,
                               [] { return new TableViewCell(TableViewCell::Style::Default, kCellIdentifier); });
}

std::shared_ptr<POIViewController> RootViewController::mapScreen() const
{
    return _viewControllerArray.empty() ? nullptr
                                        : std::static_pointer_cast<POIViewController>(_viewControllerArray.front());
}

int RootViewController::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int RootViewController::numberOfRowsInSection(TableView *, int)
{
    return kRows;
}

TableViewCell *RootViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    auto *icon = cell->contentView()->findChild<ImageView *>(kIconName);
    if (!icon) {
        icon = new ImageView(QRect(20, 5, 30, 30), cell->contentView());
        icon->setObjectName(kIconName);
    }
    auto *title = cell->contentView()->findChild<Label *>(kTitleName);
    if (!title) {
        title = new Label(QRect(65, 0, 180, 40), cell->contentView());
        title->setObjectName(kTitleName);
        title->setNumberOfLines(kTitleLines);
        title->setFontSize(kTitleSize);
    }
    const int row = indexPath.row;
    icon->setImage(Resources::image(QStringLiteral("bmfw%1.png").arg(row)));
    title->setText(row >= 0 && row < _demoNameArray.size() ? _demoNameArray.at(row) : QString());
    icon->show();
    title->show();
    return cell;
}

void RootViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    switch (indexPath.row) {
    case 0:
        openMap();
        break;
    case 1: {
        auto buses = std::make_shared<FindBusViewController>();
        buses->setTitle(QStringLiteral("机场巴士查询"));
        pushWithEmptyBackTitle(this, buses);
        break;
    }
    case 2: {
        auto page = std::make_shared<WebPageViewController>();
        page->setTitle(QStringLiteral("高速公路服务区查询"));
        page->setUrl(QString::fromUtf8(Endpoints::serviceAreaPage()));
        pushWithEmptyBackTitle(this, page);
        break;
    }
    default:
        break;
    }
}

void RootViewController::openMap()
{
    const auto map = mapScreen();
    // One screen can stand in the stack only once (a second tap during the push).
    if (!map || map->navigationController())
        return;
    pushWithEmptyBackTitle(this, map);
}
