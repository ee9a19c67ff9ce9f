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
    return Endpoints::travelReference(citySel, page);
}

QString CxckTableViewController::noDataText() const
{
    return QStringLiteral("无出行信息");
}

void CxckTableViewController::initView()
{
    void (CxckTableViewController::*operations[])() = {
        &CxckTableViewController::sjzSelect, &CxckTableViewController::tsSelect,
        &CxckTableViewController::qhdSelect, &CxckTableViewController::hdSelect,
        &CxckTableViewController::xtSelect,  &CxckTableViewController::bdSelect,
        &CxckTableViewController::zjkSelect, &CxckTableViewController::cdSelect,
        &CxckTableViewController::czSelect,  &CxckTableViewController::lfSelect,
        &CxckTableViewController::hsSelect};
    QList<CityPanel::Choice> choices;
    for (int i = 0; i < CityTable::count(); ++i) {
        const CityEntry &city = CityTable::at(i);
        const auto operation = operations[i];
        choices.append({city.menuLabel, city.menuOperation, [this, operation] { (this->*operation)(); }});
    }
    m_cityPanel = new CityPanel(view(), int(view()->rect().x()),
                                 kCityPanelTop - opaqueNavigationBarHeight(this), std::move(choices));
    m_cityPanel->initView();
}

void CxckTableViewController::rightNavBtn()
{
    m_cityPanel->rightNavBtn();
}

void CxckTableViewController::selectCity(int position)
{
    const CityEntry &city = CityTable::at(position);
    citySel = city.code;
    setTitle(city.travelReferenceTitle);
    initCxck();
    m_cityPanel->close();
}

void CxckTableViewController::sjzSelect() { selectCity(0); }
void CxckTableViewController::tsSelect() { selectCity(1); }
void CxckTableViewController::qhdSelect() { selectCity(2); }
void CxckTableViewController::hdSelect() { selectCity(3); }
void CxckTableViewController::xtSelect() { selectCity(4); }
void CxckTableViewController::bdSelect() { selectCity(5); }
void CxckTableViewController::zjkSelect() { selectCity(6); }
void CxckTableViewController::cdSelect() { selectCity(7); }
void CxckTableViewController::czSelect() { selectCity(8); }
void CxckTableViewController::lfSelect() { selectCity(9); }
void CxckTableViewController::hsSelect() { selectCity(10); }
