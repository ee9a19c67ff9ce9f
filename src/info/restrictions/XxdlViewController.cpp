/*
 * Shows one city's restricted road sections for a chosen district and restriction type. A city's
 * districts and its roads are two request series: the districts fill fieldsNum and fieldsName,
 * which set fieldSel, and fieldSel with typeSel forms the roads address whose reply fills items.
 * The first load asks for both at once, using a preset district. A later city choice asks for the
 * districts first and sends the roads only from their reply, guarded by m_roadsAfterDistricts. A
 * district or type picked from the alert clears the rows and asks for the roads again.
 */
#include "info/restrictions/XxdlViewController.h"

#include "common/service/readers/DaoluReply.h"
#include "common/service/Endpoints.h"
#include "common/service/readers/LinkageReply.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
const QString kTodayNoData = QStringLiteral("今日没有限行信息");
const QString kNoData = QStringLiteral("没有限行信息");
const QString kNoDistricts = QStringLiteral("没有分区信息");
// kFirstField and kFirstFieldName go together: the code the first roads request uses, and the
// title the district button shows before any district reply.
const QString kFirstField = QStringLiteral("540");
const QString kFirstFieldName = QStringLiteral("长安区");
// kTypeNames and kTypeCodes match by index: the title at index k goes with the code at index k,
// and index 0 is the preset type.
const QStringList kTypeNames{QStringLiteral("单行路段"), QStringLiteral("禁行路段"), QStringLiteral("禁止掉头")};
const QStringList kTypeCodes{QStringLiteral("129"), QStringLiteral("130"), QStringLiteral("131")};
}

XxdlViewController::XxdlViewController()
    : CityRestrictionViewController(QStringLiteral("XxdlViewController"), QStringLiteral("xxdlTableView"),
                                    QStringLiteral("限行道路"))
{
    // The city button is narrowed to 100 wide so it sits beside the district and type buttons,
    // which makeButton is given 110 and 220 for.
    cityBtn->setGeometry(QRectF(0, 0, scaled(100), scaled(25)).toRect());
    fieldBtn = makeButton(QStringLiteral("fieldBtn"), 110, kFirstFieldName);
    typeBtn = makeButton(QStringLiteral("typeBtn"), 220, kTypeNames.first());
    connect(fieldBtn, &QAbstractButton::clicked, this, [this] { modifyField(); });
    connect(typeBtn, &QAbstractButton::clicked, this, [this] { modifyType(); });
}

void XxdlViewController::viewDidLoad()
{
    CityRestrictionViewController::viewDidLoad();
    xxdlTableView()->registerClass(kCellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        return cell;
    });
    items.clear();
    fieldsNum.clear();
    fieldsName.clear();
    // The preset district and type must be set before initData, because its first call sends a
    // roads request built from them.
    fieldSel = kFirstField;
    typeSel = kTypeCodes.first();
    initData();
    xxdlTableView()->setRowHeight(40);
    // The type lists the alert offers are filled here; before this, modifyType would show an empty
    // list.
    typeName = kTypeNames;
    typeNum = kTypeCodes;
}

void XxdlViewController::initData()
{
    items.clear();
    xxdlTableView()->reloadData();
    if (!m_firstLoadSent) {
        // The preset district is asked for together with the districts.
        m_firstLoadSent = true;
        getFieldFromCity();
        sendRoads(kTodayNoData);
        return;
    }
    // After a city choice the roads wait for the new city's districts, so the list never shows
    // a district of the city chosen before; a roads reply still on its way is no longer wanted.
    m_roads.dropPending();
    getFieldFromCity();
    // The districts reply handler in getFieldFromCity reads this flag, clears it and sends the
    // roads for the new city's first district.
    m_roadsAfterDistricts = true;
}

void XxdlViewController::getFieldFromCity()
{
    // Cleared at once, so while the reply is on its way the district alert offers nothing and its
    // select handler finds no row.
    fieldsNum.clear();
    fieldsName.clear();
    const QByteArray address = Endpoints::getLinkage(citySel);
    // readDistricts is static, so it touches no member while parsing; the lambda applies the
    // result to this object.
    sendLatest<Districts>(m_districts, address, &XxdlViewController::readDistricts,
        [this](Districts &&districts) {
            showDistricts(std::move(districts));
            if (!m_roadsAfterDistricts)
                return;
            m_roadsAfterDistricts = false;
            // Without any district of the new city there is nothing to ask for.
            if (!fieldsNum.isEmpty())
                sendRoads(kTodayNoData);
        });
}

void XxdlViewController::refreshFieldData()
{
    items.clear();
    xxdlTableView()->reloadData();
    // A refresh after a district or type choice shows the plain no-data text, not the "today" text
    // used on a first load or a city change.
    sendRoads(kNoData);
}

void XxdlViewController::sendRoads(const QString &noDataText)
{
    const QByteArray address = Endpoints::daolu(fieldSel, typeSel);
    sendLatest<DaoluReply>(m_roads, address, &DaoluReply::read,
        [this, noDataText](DaoluReply &&reply) { showRoads(std::move(reply), noDataText); });
}

void XxdlViewController::showRoads(DaoluReply &&reply, const QString &noDataText)
{
    // Example: a Data reply with three sections gives three rows, NoData gives one row of
    // noDataText, and any other judgement leaves the list empty.
    items.clear();
    if (reply.judgement == StatusEnvelope::Judgement::Data)
        items = std::move(reply.c);
    else if (reply.judgement == StatusEnvelope::Judgement::NoData)
        items.append(noDataText);
    xxdlTableView()->reloadData();
}

XxdlViewController::Districts XxdlViewController::readDistricts(const QByteArray &body)
{
    const LinkageReply reply = LinkageReply::read(body);
    Districts districts;
    if (reply.judgement == StatusEnvelope::Judgement::Data) {
        for (const LinkageReply::District &district : reply.linkage) {
            districts.nums.append(district.linkageid);
            districts.names.append(district.name);
        }
    } else if (reply.judgement == StatusEnvelope::Judgement::NoData) {
        districts.nums.append(kNoDistricts);
    }
    return districts;
}

void XxdlViewController::showDistricts(Districts &&districts)
{
    fieldsNum = std::move(districts.nums);
    fieldsName = std::move(districts.names);
    // With empty nums, fieldSel keeps the district chosen before.
    if (!fieldsNum.isEmpty())
        fieldSel = fieldsNum.first();
    // Never a name the reply did not bring: without names the button says there are none.
    fieldBtn->setTitle(fieldsName.isEmpty() ? kNoDistricts : fieldsName.first());
}

void XxdlViewController::modifyField()
{
    alert.show(
        fieldsName,
        [this](int row) {
            // Both lists are checked because a NoData reply leaves one code and no names, so the
            // two lists can differ in length.
            if (row < 0 || row >= fieldsName.size() || row >= fieldsNum.size())
                return;
            fieldBtn->setTitle(fieldsName.at(row));
            fieldSel = fieldsNum.at(row);
            refreshFieldData();
        },
        [this] {
            // A dismissal puts back the first district's title and code without asking for the
            // roads again.
            if (!fieldsName.isEmpty())
                fieldBtn->setTitle(fieldsName.first());
            if (!fieldsNum.isEmpty())
                fieldSel = fieldsNum.first();
        });
}

void XxdlViewController::modifyType()
{
    alert.show(
        typeName,
        [this](int row) {
            // typeName and typeNum both come from the three-entry constants, so the typeNum bound
            // also covers typeName.
            if (row < 0 || row >= typeNum.size())
                return;
            typeBtn->setTitle(typeName.at(row));
            typeSel = typeNum.at(row);
            refreshFieldData();
        },
        [this] {
            typeBtn->setTitle(kTypeNames.first());
            typeSel = kTypeCodes.first();
        });
}

int XxdlViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

TableViewCell *XxdlViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    Label *text = cell->textLabel();
    text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setNumberOfLines(10);
    text->setFontSize(14);
    // value() gives an empty string for a row past the end, so a stale index path draws a blank
    // row of up to ten lines.
    text->setText(items.value(indexPath.row));
    return cell;
}

QWidget *XxdlViewController::viewForHeaderInSection(TableView *, int)
{
    QWidget *header = sectionView(QRect(0, 0, 320, 40));
    header->setObjectName(QStringLiteral("roadsHeader"));
    // Each call moves the same three buttons onto the newly built header, so they sit on whichever
    // header was built last.
    for (Button *button : {cityBtn.data(), fieldBtn.data(), typeBtn.data()}) {
        button->setParent(header);
        button->show();
    }
    return header;
}
