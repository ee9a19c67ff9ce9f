/*
 * Runs the home menu. loadView puts a table in an empty root; viewDidLoad loads the tiles from the
 * property list named at construction and makes this object the table's data source and delegate.
 * Rows take four tiles each, and the single header is a banner built on first request. A tile tap
 * arrives as a number flag and a banner tap as an address; both first check that the service's
 * test host can be reached, show a no-network alert when it cannot, and otherwise push the chosen
 * screen with an empty back title.
 */
#include "home/ViewController.h"

#include "home/AdvertHeaderView.h"
#include "home/TitleCell.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/LaunchScreenSize.h"
#include "common/service/ServiceSettings.h"
#include "common/ui/WebPageViewController.h"
#include "info/travel/CxckTableViewController.h"
#include "info/restrictions/QwfbViewController.h"
#include "lookups/vehicle/JdccxViewController.h"
#include "lookups/police/JjzxViewController.h"
#include "lookups/licence/JszcxViewController.h"
#include "info/accident/SgclViewController.h"
#include "info/convenience/RootViewController.h"
#include "info/roads/SslkTableViewController.h"
#include "info/novice/XsxtViewController.h"
#include "info/office/WscgsViewController.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/NavigationBarInsets.h"
#include "platform/network/Reachability.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"

#include <QVBoxLayout>

namespace {

const QString TitleCellIdentifier = QStringLiteral("TitleCell");

double screenWidth()
{
    return PhoneDisplay::bounds().width();
}

// The alert has one button and no parent; it is created on the heap and shown at once.
void showAlert(const QString &title, const QString &message)
{
    (new AlertView(title, message, {}, QStringLiteral("OK")))->show();
}

}

ViewController::ViewController(const QString &menuName)
    : m_menuName(menuName)
{
}

ViewController::~ViewController()
{
    // The table only shows the banner; it belongs to this screen.
    delete m_banner.data();
}

AdvertHeaderView *ViewController::advertHeaderView() const
{
    return m_banner;
}

// The root holds only the table in a zero-margin vertical layout, so the table fills the screen's
// view.
void ViewController::loadView()
{
    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new TableView(TableView::Style::Plain, root);
    m_tableView->setObjectName(QStringLiteral("homeTable"));
    layout->addWidget(m_tableView);
    setView(root);
}

void ViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    view()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setTitle(QStringLiteral("Tavrin"));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setAllowsSelection(false);
    // cellForRowAtIndexPath casts dequeued cells to TitleCell without checking, which relies on
    // this factory making every cell of the identifier.
    m_tableView->registerClass(TitleCellIdentifier, [] {
        return new TitleCell(TableViewCell::Style::Default, TitleCellIdentifier);
    });
    // The tiles are loaded before the data source is set, so the table's first row count already
    // sees them.
    loadData();
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void ViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // A translucent bar lies over the top of the view; the menu starts below it.
    insetBelowNavigationBar(this, m_tableView);
}

// An array gives one Title per element; anything else leaves the list empty and only logs a
// failure, so the menu shows no rows.
void ViewController::loadData()
{
    const PropertyList list = Resources::propertyList(m_menuName);
    m_titleList.clear();
    if (!list.isArray()) {
        SystemLog::write(QStringLiteral("文件加载失败"));
        return;
    }
    for (int i = 0; i < list.count(); ++i)
        m_titleList.append(Title::fromRecord(list.at(i)));
}

int ViewController::numberOfRowsInSection(TableView *, int)
{
    // Ceiling division: 9 tiles give (9 + 3) / 4 = 3 rows, the last holding one tile; an empty
    // list gives 0 rows.
    const int rows = int((m_titleList.size() + TitleCell::TilesPerRow - 1) / TitleCell::TilesPerRow);
    SystemLog::write(QString::number(rows));
    return rows;
}

TableViewCell *ViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TitleCell *>(tableView->dequeueReusableCellWithIdentifier(TitleCellIdentifier));
    // The delegate is set on each bind, so reused cells report to this screen too.
    cell->setCellDelegate(this);
    // Row r gets entries 4r to 4r + 3; on the last row mid returns fewer, and bindTitles hides the
    // empty places.
    cell->bindTitles(m_titleList.mid(indexPath.row * TitleCell::TilesPerRow, TitleCell::TilesPerRow));
    return cell;
}

double ViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // Fits the tiles, which sit 4 pixels down and are 92 high.
    return 100;
}

QWidget *ViewController::viewForHeaderInSection(TableView *, int)
{
    // Built once and kept, so every call returns the same banner; it is sized to the launch
    // screen.
    if (!m_banner) {
        auto *banner = new AdvertHeaderView(
            QRectF(0, 0, LaunchScreenSize::screenWidth(), LaunchScreenSize::screenHeight()).toRect());
        banner->setAdvertHeaderViewDelegate(this);
        m_banner = banner;
    }
    return m_banner;
}

double ViewController::heightForHeaderInSection(TableView *, int)
{
    // Scales 120/320 of the screen width plus one: a 320-wide screen gives 121, a 375-wide one
    // about 141.6.
    return screenWidth() * 120 / 320 + 1;
}

void ViewController::actionWithFlag(TitleCell *, qint64 flag)
{
    SystemLog::write(QStringLiteral("flag:%1").arg(flag));
    // A tile tap is logged before the network check; a banner tap below is logged only once the
    // host can be reached.
    if (connectedToNetwork() == NotReachable) {
        showNoNetworkAlert();
        return;
    }
    openView(flag);
}

void ViewController::actionWithFlag(AdvertHeaderView *, const QString &flag)
{
    if (connectedToNetwork() == NotReachable) {
        showNoNetworkAlert();
        return;
    }
    SystemLog::write(QStringLiteral("flag:%1").arg(flag));
    // The banner's flag is the address of the page to open.
    auto page = std::make_shared<WebPageViewController>();
    page->setUrl(flag);
    open(page, QStringLiteral("头条新闻"));
}

// Maps the reachability of the configured test host onto this class's integer codes; a status
// outside the three handled cases yields UnknownReachability.
int ViewController::connectedToNetwork()
{
    const auto status = Reachability::reachabilityWithHostName(ServiceSettings::connectionTestHost())
                            .currentReachabilityStatus();
    switch (status) {
    case NetworkStatus::NotReachable:
        return NotReachable;
    case NetworkStatus::ReachableViaWiFi:
        return ReachableViaWiFi;
    case NetworkStatus::ReachableViaWWAN:
        return ReachableViaWWAN;
    }
    return UnknownReachability;
}

void ViewController::openView(qint64 flag)
{
    // Each flag from the property list picks one screen; flags 60 and 61 only show the
    // in-development alert, and any other flag does nothing.
    switch (flag) {
    case 50:
        open(std::make_shared<SslkTableViewController>(), QStringLiteral("高速实时路况"));
        break;
    case 51:
        open(std::make_shared<JdccxViewController>(), QStringLiteral("机动车查询"));
        break;
    case 52:
        open(std::make_shared<JszcxViewController>(), QStringLiteral("驾驶证查询"));
        break;
    case 53:
        open(std::make_shared<CxckTableViewController>(), QStringLiteral("出行参考"));
        break;
    case 54:
        open(std::make_shared<JjzxViewController>(), QStringLiteral("交警在线"));
        break;
    case 55:
        open(std::make_shared<QwfbViewController>(), QStringLiteral("权威发布"));
        break;
    case 56:
        open(std::make_shared<SgclViewController>(), QStringLiteral("事故处理"));
        break;
    case 57:
        open(std::make_shared<RootViewController>(), QStringLiteral("便民服务"));
        break;
    case 59:
        open(std::make_shared<XsxtViewController>(), QStringLiteral("新手学堂"));
        break;
    case 58:
        open(std::make_shared<WscgsViewController>(), QStringLiteral("网上车管所"));
        break;
    case 60:
    case 61:
        showInDevelopmentAlert();
        break;
    default:
        // The other service screens are wired here as they arrive.
        break;
    }
}

void ViewController::open(std::shared_ptr<Screen> next, const QString &title)
{
    // The title is set before the push, so the new screen shows it when it appears.
    next->setTitle(title);
    pushWithEmptyBackTitle(this, std::move(next));
}

void ViewController::showNoNetworkAlert()
{
    showAlert(QStringLiteral("温馨提示"), QStringLiteral("网络连接失败,请查看网络是否连接正常！"));
}

void ViewController::showInDevelopmentAlert()
{
    showAlert(QStringLiteral("提示！"), QStringLiteral("该功能正在开发中，敬请等待……"));
}
