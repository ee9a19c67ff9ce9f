/*
 * Shows the "Sgcl" property-list resource as a sectioned menu: m_listData holds the section titles
 * in display order, and m_dictData maps each title to an array of row titles. viewDidLoad loads
 * both from resources and replaces anything the setters gave before. A cell's icon is named after
 * its section and row numbers. A tap is routed by its (section, row) place to a dial list, the
 * liability diagram list or an article page, which openPage builds from a category id and an
 * article id.
 */
#include "info/accident/SgclViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/IconTitleCell.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/LaunchScreenSize.h"
#include "common/ui/WebPageViewController.h"
#include "info/accident/TjzrViewController.h"
#include "info/accident/XcbjViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"

namespace {

const QString CellIdentifier = QStringLiteral("Cell");

// The section titles of "Sgcl" in the menu's order; the dictionary itself keeps no order.
QStringList fixedSectionOrder()
{
    // Reads the order resource entry by entry and keeps each as a string.
    const PropertyList order = Resources::propertyList(QStringLiteral("SgclSections"));
    QStringList titles;
    for (int i = 0; i < order.count(); ++i)
        titles.append(order.at(i).toString());
    return titles;
}

}

SgclViewController::SgclViewController() = default;

void SgclViewController::setDictData(const PropertyList &dictData)
{
    m_dictData = dictData;
}

void SgclViewController::setListData(const QStringList &listData)
{
    m_listData = listData;
}

QStringList SgclViewController::sectionTitlesInOrder(const PropertyList &sections, const QStringList &order)
{
    // A resource that is not a dictionary gives no sections, which leaves the table empty.
    if (!sections.isDictionary())
        return {};
    const QStringList stored = sections.keys();
    QStringList titles;
    // Order-list titles come first, skipping any the resource lacks and any repeat; the resource's
    // remaining titles follow. For stored keys A, B and C and the order [C, X, A, C], the result
    // is C, A, B.
    for (const QString &title : order) {
        if (stored.contains(title) && !titles.contains(title))
            titles.append(title);
    }
    for (const QString &title : stored) {
        if (!titles.contains(title))
            titles.append(title);
    }
    return titles;
}

void SgclViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->registerClass(CellIdentifier, [] {
        return new IconTitleCell(TableViewCell::Style::Default, CellIdentifier, QStringLiteral("icon"),
                                 QStringLiteral("title"));
    });
    // Loaded here, these overwrite what setDictData or setListData stored before the view loaded.
    m_dictData = Resources::propertyList(QStringLiteral("Sgcl"));
    // The section order is derived from the dictionary just loaded, so both always describe the
    // same resource.
    m_listData = sectionTitlesInOrder(m_dictData, fixedSectionOrder());
}

void SgclViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    view()->setGeometry(0, 0, int(LaunchScreenSize::screenWidth()), int(LaunchScreenSize::screenHeight()));
}

QStringList SgclViewController::rowTitles(int section) const
{
    // A section whose entry is not an array has no rows.
    const PropertyList rows = m_dictData.value(m_listData.value(section));
    QStringList titles;
    if (!rows.isArray())
        return titles;
    for (int i = 0; i < rows.count(); ++i)
        titles.append(rows.at(i).toString());
    return titles;
}

int SgclViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_listData.size());
}

int SgclViewController::numberOfRowsInSection(TableView *, int section)
{
    return int(rowTitles(section).size());
}

QString SgclViewController::titleForHeaderInSection(TableView *, int section)
{
    return m_listData.value(section);
}

TableViewCell *SgclViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<IconTitleCell *>(tableView->dequeueReusableCellWithIdentifier(CellIdentifier));
    // For section 1, row 0, the icon is "sgcl10.png".
    const QString iconName = QStringLiteral("sgcl%1%2.png").arg(indexPath.section).arg(indexPath.row);
    cell->icon()->setImage(Resources::image(iconName));
    // The row titles are rebuilt from the dictionary for each cell.
    cell->titleLabel()->setText(rowTitles(indexPath.section).value(indexPath.row));
    return cell;
}

void SgclViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const QPair<int, int> place(indexPath.section, indexPath.row);
    // Places not listed below, such as (3, 1), do nothing when tapped.
    if (place == qMakePair(0, 0))
        openDialList(QStringLiteral("道路救援"), {QStringLiteral("4008215299")}, {QStringLiteral("爱车俱乐部道路救援")});
    else if (place == qMakePair(1, 0))
        openDialList(QStringLiteral("现场报警"), {QStringLiteral("122"), QStringLiteral("12122")},
                     {QStringLiteral("事故报警"), QStringLiteral("高速公路报警")});
    else if (place == qMakePair(1, 1)) {
        auto diagrams = std::make_shared<TjzrViewController>();
        diagrams->setTitle(QStringLiteral("图解责任"));
        pushWithEmptyBackTitle(this, diagrams);
    } else if (place == qMakePair(2, 0))
        openPage(QStringLiteral("事故认定流程"), QStringLiteral("194"), QStringLiteral("15893"));
    else if (place == qMakePair(2, 1))
        openPage(QStringLiteral("交警调解流程"), QStringLiteral("194"), QStringLiteral("15894"));
    else if (place == qMakePair(3, 0))
        openPage(QStringLiteral("报险理赔流程"), QStringLiteral("195"), QStringLiteral("15883"));
}

// Names pair with numbers by index; the dial list shows one section per name.
void SgclViewController::openDialList(const QString &title, const QStringList &numbers, const QStringList &names)
{
    auto dialList = std::make_shared<XcbjViewController>();
    dialList->setTitle(title);
    dialList->setPhoneNum(numbers);
    dialList->setPhoneName(names);
    pushWithEmptyBackTitle(this, dialList);
}

void SgclViewController::openPage(const QString &title, const QString &catid, const QString &id)
{
    auto page = std::make_shared<WebPageViewController>();
    page->setTitle(title);
    // Endpoints::articlePage returns bytes, which are read as Latin-1 to make the page address.
    page->setUrl(QString::fromLatin1(Endpoints::articlePage(catid, id)));
    pushWithEmptyBackTitle(this, page);
}
