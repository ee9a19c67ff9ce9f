/*
 * Shows paged travel-reference rows for the selected city on top of PagingTableViewController,
 * which calls sendFirstLoad, addItemsOnTop and addItemsOnBottom and hands each reply with its kind
 * to readReply. items holds one newline-joined text per row and urlarray the article address at
 * the same index. topcxckid and lastcxckid hold the first and last entry ids of the latest page
 * and serve as cursors for newer and older pages. A CityPanel built by initView offers one choice
 * per CityTable entry; choosing one sets citySel and the title and reloads from the first page.
 */
#include "info/CxckTableViewController.h"

#include "common/CxckCustomCell.h"
#include "common/Endpoints.h"
#include "common/NewsListReply.h"
#include "common/PushWithEmptyBackTitle.h"
#include "common/WebPageViewController.h"
#include "info/CityPanel.h"
#include "info/CityTable.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"

namespace {
const QString kCellIdentifier = QStringLiteral("CustomCellIdentifier");
const QString kNoDataRow = QStringLiteral("无出行信息");
constexpr char kCategory[] = "65";
constexpr int kCityPanelTop = 64;
}

CxckTableViewController::CxckTableViewController() = default;

CxckTableViewController::~CxckTableViewController() = default;

void CxckTableViewController::viewDidLoad()
{
    // The right bar button opens the city panel; citySel gets the default city's code before the
    // base class sets up the list.
    navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("城市"), [this] { rightNavBtn(); }));
    citySel = CityTable::defaultCity().code;
    PagingTableViewController::viewDidLoad();
    tableView()->registerClass(kCellIdentifier, [] { return new CxckCustomCell(kCellIdentifier); });

    initView();
}

QRectF CxckTableViewController::listFrame(const QRectF &bounds) const
{
    return QRectF(0, 65, bounds.width(), bounds.height() - 60);
}

double CxckTableViewController::listRowHeight() const
{
    return 90;
}

double CxckTableViewController::refreshDelay() const
{
    return 0.5;
}

double CxckTableViewController::loadMoreDelay() const
{
    return 1.0;
}

int CxckTableViewController::rowCap() const
{
    return 81;
}

void CxckTableViewController::createLists()
{
    items.clear();
    urlarray.clear();
}

int CxckTableViewController::rowCount() const
{
    return int(items.size());
}

void CxckTableViewController::sendFirstLoad()
{
    initCxck();
}

void CxckTableViewController::clearRows()
{
    items.clear();
    urlarray.clear();
}

void CxckTableViewController::initCxck()
{
    clearRows();
    // A first load sends no cursor, only the city code.
    sendListRequest(ListRequest::FirstLoad, Endpoints::travelReference(citySel));
}

void CxckTableViewController::addItemsOnTop()
{
    clearRows();
    // A refresh asks for entries newer than topcxckid and clears the rows first, so the list then
    // holds only the returned page.
    sendListRequest(ListRequest::Refresh,
                    Endpoints::travelReference(citySel, Endpoints::IdPage::newerThan(topcxckid)));
}

void CxckTableViewController::addItemsOnBottom()
{
    // Loading more asks for entries older than lastcxckid and appends to the current rows.
    sendListRequest(ListRequest::LoadMore,
                    Endpoints::travelReference(citySel, Endpoints::IdPage::olderThan(lastcxckid)));
}

void CxckTableViewController::readReply(ListRequest kind, const QByteArray &body)
{
    const NewsListReply reply = NewsListReply::read(body);
    // An empty reply adds the no-data row only on a first load; a refresh or load-more without
    // data leaves the rows as they are.
    if (reply.hasData) {
        appendPage(reply.news);
    } else if (kind == ListRequest::FirstLoad) {
        topcxckid = 0;
        items.append(kNoDataRow);
        urlarray.append(std::nullopt);
    }
}

void CxckTableViewController::appendPage(const QList<NewsItem> &news)
{
    // A page whose first entry has no id is skipped whole. Otherwise a page with ids 30, 29, 28
    // sets topcxckid to 30 and leaves lastcxckid at 28.
    if (news.isEmpty() || !news.first().id)
        return;
    topcxckid = news.first().idValue();
    for (const NewsItem &item : news) {
        items.append(item.rowText());
        urlarray.append(QString::fromLatin1(
            Endpoints::articlePage(QString::fromLatin1(kCategory), item.id.value_or(QString()))));
        lastcxckid = item.idValue();
    }
}

TableViewCell *CxckTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = static_cast<CxckCustomCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (items.isEmpty()) {
        // Rows still drawn after a clearing: the list is waiting for its reply.
        refreshCompleted();
        return cell;
    }
    if (indexPath.row < 0 || indexPath.row >= items.size())
        return cell;
    // A row text splits into name, date and description; missing lines come back empty through
    // value().
    const QStringList lines = items.at(indexPath.row).split(QLatin1Char('\n'));
    cell->setName(lines.value(0));
    cell->setDate(lines.value(1));
    cell->setDec(lines.value(2));
    return cell;
}

void CxckTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    if (items.isEmpty() || indexPath.row < 0 || indexPath.row >= items.size())
        return;
    table->deselectRowAtIndexPath(indexPath, true);
    const std::optional<QString> &url = urlarray.at(indexPath.row);
    if (!url)
        return;
    auto page = std::make_shared<WebPageViewController>();
    // The page title is the first line of the row text, the name.
    page->setTitle(items.at(indexPath.row).section(QLatin1Char('\n'), 0, 0));
    page->setUrl(*url);
    pushWithEmptyBackTitle(this, page);
}

void CxckTableViewController::initView()
{
    // The member pointers follow CityTable order, so entry i calls selectCity(i) through its
    // method; the array has 11 entries, so CityTable::count() must not exceed 11.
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
    // The panel is placed on this view at the view's x and at y 64.
    m_cityPanel = new CityPanel(view(), int(view()->rect().x()), kCityPanelTop, std::move(choices));
    m_cityPanel->initView();
}

void CxckTableViewController::rightNavBtn()
{
    m_cityPanel->rightNavBtn();
}

// Sets the city code and title and restarts from the first page before closing the panel.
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
