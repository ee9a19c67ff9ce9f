/*
 * Shows road-condition reports as one section per report, each with one row, kept in the parallel
 * lists dates, items and types, which stay index for index. initSslk empties the lists and the
 * table, then sends the first request; its reply is parsed by replyReader and goes through
 * firstLoadRead into applyReply and replyApplied. Refresh and load-more addresses come from
 * topsslkid and lastsslkid and go out through sendListRequest. Choosing a city in the panel
 * changes citySel and starts the first load again.
 */
#include "info/roads/SslkTableViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/service/Endpoints.h"
#include "common/ui/ServiceRequests.h"
#include "info/roads/CityPanel.h"
#include "common/service/CityTable.h"
#include "info/roads/RoadConditionPage.h"
#include "info/roads/SslkCustomCell.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/resources/Resources.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/views/ViewStyle.h"

namespace {
// Registration and dequeueing must use this same identifier, or the cast in cellForRowAtIndexPath
// gets a different cell type.
const QString kCellIdentifier = QStringLiteral("CustomCellIdentifier0");
const QString kNoDataDate = QStringLiteral("当前");
const QString kNoDataText = QStringLiteral("无路况信息");
// Type code for the no-data row, looked up in "trafficStatus" like any report type.
const QString kNoDataType = QStringLiteral("0");
// Added to topsslkid for the refresh address: a top id of 5000 asks from 5100.
constexpr qint32 kRefreshLookAhead = 100;
// The city panel's top before the opaque navigation bar height is subtracted.
constexpr int kCityMenuTop = 64;

// The translucent band across the top of every report's cell.
void addBand(TableViewCell *cell)
{
    // A 10-point-high strip at y 2, as wide as the display, laid over the cell's content.
    auto *band = new QWidget(cell->contentView());
    band->setObjectName(QStringLiteral("band"));
    band->setGeometry(0, 2, int(PhoneDisplay::bounds().width()), 10);
    ViewStyle::setCornerRadius(band, 0.5, true);
    // Half-opaque white: qRound(0.5 * 255) gives alpha 128.
    ViewStyle::setBackgroundColor(band, QColor(255, 255, 255, qRound(0.5 * 255)));
    ViewStyle::setUserInteractionEnabled(band, false);
    band->show();
}

// Gives nothing when the list is not a dictionary or has no such key, so callers choose their own
// fallback.
std::optional<QString> plistText(const QString &list, const QString &key)
{
    const PropertyList values = Resources::propertyList(list);
    if (!values.isDictionary() || !values.contains(key))
        return std::nullopt;
    return values.value(key).toString();
}
}

// Layout and paging settings for the base: list top 65, row height 75, half-second refresh and
// load-more delays, and a row cap of 81.
SslkTableViewController::SslkTableViewController()
    : TypedPagingTableViewController({.listTop = 65, .listHeightLess = 60, .rowHeight = 75, .refreshDelay = 0.5,
                                      .loadMoreDelay = 0.5, .rowCap = 81})
{
}

void SslkTableViewController::viewDidLoad()
{
    navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("城市"), [this] { rightNavBtn(); }));
    // The city code is set before the base's viewDidLoad runs, so it is already in place for the
    // base's setup.
    citySel = CityTable::highways().code;
    PagingTableViewController::viewDidLoad();
    // Each new cell gets its band once, when the factory creates it, not each time it is reused.
    tableView()->registerClass(kCellIdentifier, [] {
        auto *cell = new SslkCustomCell(kCellIdentifier);
        addBand(cell);
        return cell;
    });
    // The city panel is built after the base has set up the view it is added to.
    initView();
}

void SslkTableViewController::createLists()
{
    clearLists();
}

// The report count; dates has one entry per report, as items and types do.
int SslkTableViewController::rowCount() const
{
    return int(dates.size());
}

void SslkTableViewController::startFirstLoad()
{
    // At once and outside the refreshing state: the header is not pinned.
    initSslk();
}

void SslkTableViewController::sendFirstLoad()
{
    // Same path as startFirstLoad: the first load always starts from empty lists.
    initSslk();
}

void SslkTableViewController::clearLists()
{
    items.clear();
    dates.clear();
    types.clear();
}

void SslkTableViewController::initSslk()
{
    clearLists();
    // Reloading after clearing shows an empty table while the request is out.
    tableView()->reloadData();
    // A failure leaves the list as it is now: empty.
    sendServiceRequest<RoadConditionPage>(*this, RequestLifetime::EndsWithScreen, Endpoints::sslk(citySel),
                                          replyReader(),
                                          [this](RoadConditionPage &&page) { firstLoadRead(std::move(page)); });
}

void SslkTableViewController::addItemsOnTop()
{
    // Widened to qint64 before the addition, so a top id near the qint32 limit does not overflow.
    const QByteArray address = Endpoints::sslk(citySel, qint64(topsslkid) + kRefreshLookAhead);
    SystemLog::write(QStringLiteral("Top Link:") + QString::fromLatin1(address));
    sendListRequest(ListRequest::Refresh, address);
}

void SslkTableViewController::addItemsOnBottom()
{
    // Load-more asks from the last id of the latest appended page.
    const QByteArray address = Endpoints::sslk(citySel, qint64(lastsslkid));
    SystemLog::write(QStringLiteral("Bottom link:") + QString::fromLatin1(address));
    sendListRequest(ListRequest::LoadMore, address);
}

void SslkTableViewController::firstLoadRead(RoadConditionPage &&page)
{
    applyReply(ListRequest::FirstLoad, std::move(page));
    // The reply is applied before replyApplied runs, so the base sees the new row count.
    replyApplied(ListRequest::FirstLoad);
}

std::function<RoadConditionPage(const QByteArray &)> SslkTableViewController::replyReader() const
{
    return [](const QByteArray &body) { return RoadConditionPage::read(body); };
}

void SslkTableViewController::applyReply(ListRequest kind, RoadConditionPage &&page)
{
    switch (kind) {
    case ListRequest::FirstLoad:
        // The lists are already empty here because initSslk cleared them. A reply with data but no
        // first id changes nothing and leaves the table empty.
        if (!page.hasData) {
            topsslkid = 0;
            appendNoDataEntry();
        } else if (page.firstHasId) {
            topsslkid = page.firstId;
            // A code missing from the city config gives an empty name, and every cell's address is
            // then empty.
            city = getCityByCitySel(citySel).value_or(QString());
            SystemLog::write(page.typeAndIdLines());
            appendPage(std::move(page));
        }
        break;
    case ListRequest::Refresh:
        // A refresh replaces the whole list, so a refresh without data leaves the table empty.
        clearLists();
        if (page.hasData && page.firstHasId) {
            // The top id never moves down: top 5000 and a reply starting at 4900 keep 5000.
            topsslkid = qMax(topsslkid, page.firstId);
            SystemLog::write(page.idLines);
            appendPage(std::move(page));
        }
        break;
    case ListRequest::LoadMore:
        m_loadMoreHadData = page.hasData;
        if (page.hasData)
            appendPage(std::move(page));
        break;
    }
}

void SslkTableViewController::replyApplied(ListRequest kind)
{
    // A load-more reply without data only ends the load-more state and skips the base's handling;
    // every other reply goes to the base.
    if (kind == ListRequest::LoadMore && !m_loadMoreHadData) {
        loadMoreCompleted();
        return;
    }
    PagingTableViewController::replyApplied(kind);
}

void SslkTableViewController::appendPage(RoadConditionPage &&page)
{
    // An empty page leaves lastsslkid unchanged, so the next load-more asks from the same id.
    if (page.isEmpty())
        return;
    // Moved, not copied: a page may hold 100,000 texts of each kind.
    dates.append(std::move(page.dates));
    items.append(std::move(page.items));
    types.append(std::move(page.types));
    // Only the three lists were moved out, so lastId is still intact here.
    lastsslkid = page.lastId;
}

void SslkTableViewController::appendNoDataEntry()
{
    dates.append(kNoDataDate);
    items.append(kNoDataText);
    // The no-data row's type is the status text of code "0", or empty if "trafficStatus" lacks it.
    types.append(getStatusByType(kNoDataType).value_or(QString()));
}

std::optional<QString> SslkTableViewController::getCityByCitySel(const QString &code)
{
    return plistText(QStringLiteral("realtimeTrafficCityConfig"), code);
}

std::optional<QString> SslkTableViewController::getStatusByType(const QString &type)
{
    return plistText(QStringLiteral("trafficStatus"), type);
}

std::optional<QString> SslkTableViewController::dateFromString(const QString &text)
{
    return RoadConditionPage::shownTime(text);
}

int SslkTableViewController::numberOfSectionsInTableView(TableView *)
{
    // One section per report; rows are counted per section.
    return int(dates.size());
}

// One row per report: the row shows the whole report, so a second row would only repeat it.
int SslkTableViewController::numberOfRowsInSection(TableView *, int section)
{
    // A section outside the lists gets no rows.
    return section >= 0 && section < dates.size() ? 1 : 0;
}

TableViewCell *SslkTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // The cast holds because the only class registered under kCellIdentifier is SslkCustomCell.
    auto *cell = static_cast<SslkCustomCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    const int i = indexPath.section;
    // An out-of-range section returns the cell without filling it.
    if (i < 0 || i >= dates.size())
        return cell;
    // The type text is used twice: as the image name, with ".png" appended, and as the shown name.
    cell->setImage(Resources::image(types.at(i) + QStringLiteral(".png")));
    cell->setName(types.at(i));
    // All cells show the one city name set by the last first load that had data.
    cell->setAddr(city);
    cell->setDate(dates.at(i));
    cell->setDec(items.at(i));
    return cell;
}

void SslkTableViewController::initView()
{
    const auto choice = [this](const CityEntry &entry) {
        // Each choice runs select with its own entry, captured by reference.
        return CityPanel::Choice{entry.menuLabel, entry.menuOperation, [this, &entry] { select(entry); }};
    };
    QList<CityPanel::Choice> choices;
    for (const CityEntry &entry : CityTable::cities())
        choices.append(choice(entry));
    // The highways choice comes last, after every city.
    choices.append(choice(CityTable::highways()));
    // The panel starts at the view's x; its top is 64 minus the opaque bar height, so a bar 64
    // high puts it at 0.
    m_cityPanel = new CityPanel(view(), int(view()->rect().x()),
                                 kCityMenuTop - opaqueNavigationBarHeight(this), std::move(choices));
    m_cityPanel->initView();
}

void SslkTableViewController::rightNavBtn()
{
    m_cityPanel->rightNavBtn();
}

void SslkTableViewController::select(const CityEntry &entry)
{
    // citySel is set before initSslk, so the new request uses the chosen city; the panel closes
    // after the load starts.
    citySel = entry.code;
    setTitle(entry.roadConditionTitle);
    initSslk();
    m_cityPanel->close();
}
