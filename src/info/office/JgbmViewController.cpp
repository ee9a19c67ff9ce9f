/*
 * Shows the police phone directory of one city, a page at a time. viewDidLoad builds the header
 * holding the city button and the footer page bar, then calls initJgbm. initJgbm empties the rows
 * and requests the page of m_page for m_citySel. readPage turns the body into row texts away from
 * the main thread, and showPage hands the page total to the cursor and appends the rows. Choosing
 * or resetting the city and paging each change m_citySel or m_page first and then call initJgbm,
 * so the next request follows the new state.
 */
#include "info/office/JgbmViewController.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/PoliceDirectoryReply.h"
#include "common/ui/ServiceRequests.h"
#include "common/service/CityTable.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
const QString kNoDataRow = QStringLiteral("无信息");
const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f, 1.0f);

// A length given for a screen 320 points wide, at the width of the main screen.
int scaled(double length)
{
    // On a screen 375 wide, scaled(100) = qRound(375 × 100 / 320) = qRound(117.19) = 117.
    return qRound(PhoneDisplay::bounds().width() * length / 320);
}

Button *brownButton(const QRect &frame, const QString &title, const QString &objectName, QWidget *parent)
{
    auto *button = new Button(frame, parent);
    button->setObjectName(objectName);
    button->setTitle(title);
    button->setBackgroundColor(kBrown);
    return button;
}
}

JgbmViewController::JgbmViewController()
    : m_citySel(CityTable::defaultCity().code)
    , cityName(CityTable::shortNames())
    , cityNum(CityTable::codes())
{
}

JgbmViewController::~JgbmViewController()
{
    // The header and the page bar may lie in the table (which goes with the view) or out of it.
    delete m_header.data();
    // QPointer gives null once the widget was deleted along with the table, and deleting null does
    // nothing, so neither widget is deleted twice.
    delete m_pageBar.data();
}

void JgbmViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->setRowHeight(60);
    tableView()->registerClass(kCellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        return cell;
    });

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("cityHeader"));
    m_header->resize(320, 40);
    // At x 110 and width 100 of 320, the button is centred in the header: its middle is at 160.
    m_cityBtn = brownButton(QRect(scaled(110), 0, scaled(100), scaled(25)), CityTable::defaultCity().shortName,
                            QStringLiteral("cityBtn"), m_header);
    connect(m_cityBtn, &QAbstractButton::clicked, this, [this] { modifyCity(); });
    // The page bar must exist before initJgbm reloads the table, because the footer reads its
    // buttons and label on every reload.
    buildPageBar();

    initJgbm();
}

void JgbmViewController::buildPageBar()
{
    m_pageBar = new QWidget;
    m_pageBar->setObjectName(QStringLiteral("pageBar"));
    m_pageBar->resize(scaled(320), scaled(30));
    m_pageUpButton = brownButton(QRect(0, 0, scaled(100), scaled(30)), QStringLiteral("上一页"),
                                 QStringLiteral("pageup"), m_pageBar);
    connect(m_pageUpButton, &QAbstractButton::clicked, this, [this] { pageup(); });
    m_pageLabel = new Label(QRect(scaled(110), 0, scaled(100), scaled(30)), m_pageBar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setTextColor(kBrown);
    m_pageLabel->setTextAlignment(Qt::AlignCenter);
    m_pageLabel->setNumberOfLines(10);
    m_pageLabel->setFontSize(12);
    m_pageDownButton = brownButton(QRect(scaled(220), 0, scaled(100), scaled(30)), QStringLiteral("下一页"),
                                   QStringLiteral("pagedown"), m_pageBar);
    connect(m_pageDownButton, &QAbstractButton::clicked, this, [this] { pagedown(); });
}

void JgbmViewController::initJgbm()
{
    // The rows of the page shown go at once; the page bar shows the page asked for meanwhile.
    items.clear();
    reloadTable();
    // readPage is static and uses only the body, which fits the reader running away from the main
    // thread.
    sendServiceRequest<Page>(*this, RequestLifetime::KeepsScreen, Endpoints::policePhone(m_citySel, m_page.page()),
                             &JgbmViewController::readPage, [this](Page &&page) { showPage(std::move(page)); });
}

JgbmViewController::Page JgbmViewController::readPage(const QByteArray &body)
{
    const PoliceDirectoryReply reply = PoliceDirectoryReply::read(body);
    // pagetotal stays a raw JSON value and goes to PageCursor::setPageTotal unread.
    Page page{reply.pagetotal, {}};
    if (!reply.hasData()) {
        // A reply without data still gives one row, so the table shows the no-data text; the page
        // total is carried as well.
        page.rows.append(kNoDataRow);
        return page;
    }
    page.rows.reserve(reply.offices.size());
    for (const PoliceDirectoryReply::Office &office : reply.offices)
        page.rows.append(rowText(office.name, office.zbdh, office.address));
    return page;
}

void JgbmViewController::showPage(Page &&page)
{
    // The cursor learns the page count only here, so hasNext in the footer reflects the last
    // reply.
    m_page.setPageTotal(page.pagetotal);
    // Moved, not copied: a page may bring 100,000 rows.
    items.append(std::move(page.rows));
    reloadTable();
}

void JgbmViewController::reloadTable()
{
    if (TableView *table = tableView())
        table->reloadData();
}

QString JgbmViewController::rowText(const std::optional<QString> &name, const std::optional<QString> &zbdh,
                                    const std::optional<QString> &address)
{
    const QString none = QStringLiteral("无");
    // The three-argument arg substitutes all values in one pass, so a "%1" inside a name is not
    // replaced again.
    return QStringLiteral("名称：%1\n值班电话：%2\n地址：%3\n")
        .arg(name.value_or(none), zbdh.value_or(none), address.value_or(none));
}

void JgbmViewController::modifyCity()
{
    // The picker lists cityName; a choice calls chooseCity with its row, and cancel calls
    // resetCity.
    m_alert.show(
        cityName, [this](int row) { chooseCity(row); }, [this] { resetCity(); });
}

void JgbmViewController::chooseCity(int row)
{
    // The picker's row is checked against the code list before it is used in either list.
    if (row < 0 || row >= cityNum.size())
        return;
    m_cityBtn->setTitle(cityName.at(row));
    m_citySel = cityNum.at(row);
    SystemLog::write(m_citySel);
    initJgbm();
}

void JgbmViewController::resetCity()
{
    m_cityBtn->setTitle(CityTable::defaultCity().shortName);
    m_citySel = CityTable::defaultCity().code;
    // Unlike the shared restriction base, cancelling here reloads the directory for the default
    // city.
    initJgbm();
}

void JgbmViewController::pageup()
{
    m_page.previous();
    SystemLog::write(m_page.page());
    initJgbm();
}

void JgbmViewController::pagedown()
{
    m_page.next();
    SystemLog::write(m_page.page());
    initJgbm();
}

int JgbmViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *JgbmViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    const QString text = items.value(indexPath.row);
    // Every row is logged each time its cell is shown.
    SystemLog::write(text);
    // Twenty lines is room enough for the three-line row text at the 60-point row height.
    cell->textLabel()->setNumberOfLines(20);
    cell->textLabel()->setFontSize(12);
    cell->textLabel()->setText(text);
    return cell;
}

QWidget *JgbmViewController::viewForHeaderInSection(TableView *, int)
{
    return m_header;
}

QWidget *JgbmViewController::viewForFooterInSection(TableView *, int)
{
    // Shown from the current state each time the table asks for it.
    m_pageUpButton->setEnabled(m_page.hasPrevious());
    // The label and both buttons are refreshed from the cursor each time the table asks for the
    // footer.
    m_pageLabel->setText(m_page.page());
    m_pageDownButton->setEnabled(m_page.hasNext());
    return m_pageBar;
}
