/*
 * Shows a three-row menu of convenience services, each row with an icon and a title, and a tap
 * pushes the matching screen with an empty back title. The map screen is made once in viewDidLoad
 * and kept in m_viewControllerArray, so every visit reuses the same screen. The bus and
 * service-area screens are made anew on each tap. viewDidLoad must run before rows are drawn or
 * tapped, because it fills the titles, the kept map and the cell registration.
 */
#include "info/convenience/RootViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/IconTitleCell.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/WebPageViewController.h"
#include "info/convenience/FindBusViewController.h"
#include "info/map/POIViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"

namespace {
const QString kCellIdentifier = QStringLiteral("RootMenuCell");
const QString kIconName = QStringLiteral("menuIcon");
const QString kTitleName = QStringLiteral("menuTitle");
// The row count is fixed and does not follow the length of m_demoNameArray.
constexpr int kRows = 3;
}

RootViewController::RootViewController() = default;

RootViewController::~RootViewController() = default;

void RootViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    // Titles are indexed by row, so their order must match the switch in didSelectRowAtIndexPath.
    m_demoNameArray = {QStringLiteral("地图检索"), QStringLiteral("机场巴士查询"), QStringLiteral("高速公路服务区查询")};
    auto map = std::make_shared<POIViewController>();
    map->setTitle(QStringLiteral("地图检索"));
    // The only kept screen is the map, which mapScreen reads back as the array's first entry.
    m_viewControllerArray = {map};
    setTitle(tr("便民服务"));
    tableView()->registerClass(kCellIdentifier, [] {
        return new IconTitleCell(TableViewCell::Style::Default, kCellIdentifier, kIconName, kTitleName);
    });
}

std::shared_ptr<POIViewController> RootViewController::mapScreen() const
{
    // The array is empty before viewDidLoad, so callers get null until then.
    return m_viewControllerArray.empty() ? nullptr
                                         : std::static_pointer_cast<POIViewController>(m_viewControllerArray.front());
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
    auto *cell = static_cast<IconTitleCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    const int row = indexPath.row;
    // The icon follows the row number, so row 1 loads "bmfw1.png".
    cell->icon()->setImage(Resources::image(QStringLiteral("bmfw%1.png").arg(row)));
    // A row outside the title list gets an empty title instead of an out-of-range read.
    cell->titleLabel()->setText(row >= 0 && row < m_demoNameArray.size() ? m_demoNameArray.at(row) : QString());
    return cell;
}

void RootViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    switch (indexPath.row) {
    case 0:
        openMap();
        break;
    case 1: {
        // A new bus screen is made on every tap, so it starts with no groups loaded.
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
    // Null before the view has loaded, and already in a navigation stack when tapped twice.
    const auto map = mapScreen();
    // One screen can stand in the stack only once (a second tap during the push).
    if (!map || map->navigationController())
        return;
    pushWithEmptyBackTitle(this, map);
}
