/*
 * Shows travel-reference entries on top of NewsTableViewController, which does the paging. This
 * class supplies the page address built from citySel and the no-data text. Its city panel changes
 * citySel, sets the title and loads the first page again.
 */
#include "info/travel/CxckTableViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "info/roads/CityPanel.h"
#include "common/service/CityTable.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/NavigationItem.h"

namespace {
constexpr int kCityPanelTop = 64;
}

CxckTableViewController::CxckTableViewController() = default;

CxckTableViewController::~CxckTableViewController() = default;

void CxckTableViewController::viewDidLoad()
{
    navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("城市"), [this] { rightNavBtn(); }));
    // The default city is set before the base's viewDidLoad, so it is in place when the base's
    // setup runs.
    citySel = CityTable::defaultCity().code;
    NewsTableViewController::viewDidLoad();

    initView();
}

void CxckTableViewController::sendFirstLoad()
{
    initCxck();
}

void CxckTableViewController::initCxck()
{
    loadFirstPage();
}

QByteArray CxckTableViewController::contentAddress(std::optional<Endpoints::IdPage> page) const
{
    // The page argument is passed on unchanged; only the city comes from this class.
    return Endpoints::travelReference(citySel, page);
}

QString CxckTableViewController::noDataText() const
{
    return QStringLiteral("无出行信息");
}

void CxckTableViewController::initView()
{
    QList<CityPanel::Choice> choices;
    for (const CityEntry &city : CityTable::cities())
        choices.append({city.menuLabel, city.menuOperation, [this, &city] { selectCity(city); }});
    // The panel's top is 64 minus the opaque navigation bar height.
    m_cityPanel = new CityPanel(view(), int(view()->rect().x()),
                                 kCityPanelTop - opaqueNavigationBarHeight(this), std::move(choices));
    m_cityPanel->initView();
}

void CxckTableViewController::rightNavBtn()
{
    m_cityPanel->rightNavBtn();
}

void CxckTableViewController::selectCity(const CityEntry &city)
{
    // The code changes before initCxck, so the first page is asked for the chosen city.
    citySel = city.code;
    setTitle(city.travelReferenceTitle);
    initCxck();
    m_cityPanel->close();
}
