/*
 * Sends the signed vehicle query when the view loads, has readRecords turn the reply body into
 * Records, then showReply moves them into the column lists the table reads. Sections 0 to 4 show
 * one registration value each from jdccxBasic; each further section is one violation record with
 * seven rows, taken by index from the parallel column lists. The table shows no sections at all
 * unless jdccxBasic holds exactly five values.
 */
#include "lookups/vehicle/JdccxDetailViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/service/Endpoints.h"
#include "common/ui/ServiceRequests.h"
#include "common/ui/LaunchScreenSize.h"
#include "common/service/readers/VehicleQueryReply.h"
#include "lookups/vehicle/JdccxQuery.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

#include <QDateTime>

namespace {
// The single cell kind, registered in viewDidLoad and dequeued for every row.
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
// Stands for any absent value, both for a missing reply field and in every basic section of a
// reply without records.
const QString kNone = QStringLiteral("无");
// Registration sections before the records; also the exact size jdccxBasic must have for the table
// to show anything.
constexpr int kBasicSections = 5;
// Rows per record section, matching the seven labels in resultArray and the seven columns in
// rowText.
constexpr int kRecordRows = 7;
}

JdccxDetailViewController::JdccxDetailViewController() = default;

void JdccxDetailViewController::setJdccxDetail(const JdccxDetail &detail)
{
    m_jdccxDetail = detail;
}

void JdccxDetailViewController::loadView()
{
    loadInterface(QStringLiteral("JdccxDetailViewController"));
    m_jdccxTableView = outlet<TableView>(QStringLiteral("jdccxTableView"));
}

void JdccxDetailViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    if (m_jdccxTableView) {
        m_jdccxTableView->setDataSource(this);
        m_jdccxTableView->setDelegate(this);
        // Cells allow up to 20 lines so long values wrap instead of being cut.
        m_jdccxTableView->registerClass(kCellIdentifier, [] {
            auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
            cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
            cell->textLabel()->setNumberOfLines(20);
            cell->textLabel()->setFontSize(12);
            return cell;
        });
    }
    // The query goes out once per load, even without a table; its reply is then stored but not
    // shown.
    initData();
    if (m_jdccxTableView)
        m_jdccxTableView->setRowHeight(60);
}

void JdccxDetailViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // Covers the launch-screen size rounded to whole pixels; the table then gets its inset below
    // the navigation bar.
    const QRect frame(0, 0, qRound(LaunchScreenSize::screenWidth()), qRound(LaunchScreenSize::screenHeight()));
    view()->setGeometry(frame);
    if (m_jdccxTableView) {
        m_jdccxTableView->setGeometry(frame);
        insetBelowNavigationBar(this, m_jdccxTableView);
    }
}

void JdccxDetailViewController::initData()
{
    // The clock is read once here, so the query text and its signature share one request time.
    const JdccxQuery query = JdccxQuery::make(m_jdccxDetail, JdccxQuery::secondsSinceEpoch(QDateTime::currentDateTimeUtc()));
    const auto request = ServiceRequest::formPost(
        Endpoints::srhJdc(), {{QStringLiteral("hphminfo"), query.hphminfo}, {QStringLiteral("sign"), query.sign}});
    // readRecords parses the body into Records and the lambda hands them to showReply; the request
    // ends with this screen.
    sendServiceRequest<Records>(*this, RequestLifetime::EndsWithScreen, request, &JdccxDetailViewController::readRecords,
                                [this](Records &&records) { showReply(std::move(records)); });
}

JdccxDetailViewController::Records JdccxDetailViewController::readRecords(const QByteArray &body)
{
    const VehicleQueryReply reply = VehicleQueryReply::read(body);
    Records records;
    records.outcome = reply.outcome;
    records.msg = reply.msg;
    // Only a Data reply carries values; other outcomes return empty lists, so showReply uses only
    // outcome and msg.
    if (reply.outcome != VehicleQueryReply::Outcome::Data)
        return records;
    // Each missing basic value becomes kNone, so basic has as many entries as the reply has basic
    // values.
    for (const std::optional<QString> &value : reply.basic)
        records.basic.append(value.value_or(kNone));
    records.wfxxEmptyText = reply.wfxxEmptyText;
    // Each column is reserved once to the record count so the appends below don't reallocate.
    for (QStringList *column : {&records.code, &records.kffs, &records.fkje, &records.clbj, &records.wfsj,
                                &records.cjjg, &records.wfdz, &records.wfxw})
        column->reserve(reply.records.size());
    // Each column gets one entry per record, kNone when missing, so index i in every column is the
    // same record.
    for (const VehicleQueryReply::Record &record : reply.records) {
        records.code.append(record.xuhao.value_or(kNone));
        records.kffs.append(record.KFFS.value_or(kNone));
        records.fkje.append(record.FINE.value_or(kNone));
        records.clbj.append(record.CLBJ.value_or(kNone));
        records.wfsj.append(record.WFSJ.value_or(kNone));
        records.cjjg.append(record.FXJG.value_or(kNone));
        records.wfdz.append(record.WFDZ.value_or(kNone));
        records.wfxw.append(record.WFXW.value_or(kNone));
    }
    // xzcf and cfcs come only from the last record and stay empty, not kNone, when missing or when
    // there are no records.
    if (!reply.records.isEmpty()) {
        const VehicleQueryReply::Record &last = reply.records.last();
        records.xzcf = last.XZCF.value_or(QString());
        records.cfcs = last.CFCS.value_or(QString());
    }
    return records;
}

void JdccxDetailViewController::showReply(Records &&records)
{
    // Example: NoRecord appends five kNone values, giving five basic sections and no record
    // sections.
    switch (records.outcome) {
    case VehicleQueryReply::Outcome::NoRecord:
        appendNoRecord();
        break;
    // Shows the service's text, or an empty message when none came, then fills the basic sections
    // as NoRecord does.
    case VehicleQueryReply::Outcome::Message:
        (new AlertView(QStringLiteral("提示！"), records.msg.value_or(QString()), {}, QStringLiteral("OK")))->show();
        appendNoRecord();
        break;
    case VehicleQueryReply::Outcome::Data:
        // Appended to what is there: a reply with other than five basic values, or a second reply,
        // leaves jdccxBasic at a size that shows no sections.
        jdccxBasic.append(std::move(records.basic));
        if (records.wfxxEmptyText)
            jdccxResult.wfxx = QStringLiteral("没有违法信息");
        // Skipped for a reply without records, so jdccxResult keeps its earlier values.
        if (!records.code.isEmpty()) {
            // The result keeps the last record's values.
            jdccxResult.code = records.code.last();
            jdccxResult.wfxw = records.wfxw.last();
            jdccxResult.fxjg = records.cjjg.last();
            jdccxResult.wfdz = records.wfdz.last();
            jdccxResult.clbj = records.clbj.last();
            jdccxResult.wfsj = records.wfsj.last();
            jdccxResult.kffs = records.kffs.last();
            jdccxResult.fine = records.fkje.last();
            jdccxResult.xzcf = records.xzcf;
            jdccxResult.cfcs = records.cfcs;
        }
        // Moved, not copied: a reply may bring 100,000 records.
        codeArray.append(std::move(records.code));
        kffsArray.append(std::move(records.kffs));
        fkjeArray.append(std::move(records.fkje));
        clbjArray.append(std::move(records.clbj));
        wfsjArray.append(std::move(records.wfsj));
        cjjgArray.append(std::move(records.cjjg));
        wfdzArray.append(std::move(records.wfdz));
        wfxwArray.append(std::move(records.wfxw));
        break;
    // Leaves every list as it is, so the table shows nothing unless earlier data filled
    // jdccxBasic.
    case VehicleQueryReply::Outcome::Nothing:
        break;
    }
    // Labels for rows 0 to 6 of each record section; their order must match the column order in
    // rowText.
    resultArray = {QStringLiteral("处理标记"), QStringLiteral("扣分分数"), QStringLiteral("罚款金额"),
                   QStringLiteral("违法时间"), QStringLiteral("采集机关"), QStringLiteral("违法地址"),
                   QStringLiteral("违法行为")};
    // Titles of sections 0 to 4, in the order of the basic values.
    titleArray = {QStringLiteral("车牌号码"), QStringLiteral("车辆类型"), QStringLiteral("车身颜色"),
                  QStringLiteral("车辆状态"), QStringLiteral("有效期至")};
    if (m_jdccxTableView)
        m_jdccxTableView->reloadData();
}

void JdccxDetailViewController::appendNoRecord()
{
    // One kNone per basic section, so the table can show its five sections.
    for (int i = 0; i < kBasicSections; ++i)
        jdccxBasic.append(kNone);
}

int JdccxDetailViewController::numberOfSectionsInTableView(TableView *)
{
    // Example: five basic values and 3 records give 8 sections; four basic values give 0.
    if (jdccxBasic.size() != kBasicSections)
        return 0;
    return kBasicSections + int(codeArray.size());
}

int JdccxDetailViewController::numberOfRowsInSection(TableView *tableView, int section)
{
    // Sections outside the count have no rows; inside it, basic sections have one row and record
    // sections seven.
    if (section < 0 || section >= numberOfSectionsInTableView(tableView))
        return 0;
    return section < kBasicSections ? 1 : kRecordRows;
}

QString JdccxDetailViewController::titleForHeaderInSection(TableView *tableView, int section)
{
    if (section < 0 || section >= numberOfSectionsInTableView(tableView))
        return {};
    if (section < kBasicSections)
        return titleArray.value(section);
    // Section 5 shows the first record's code; QStringList::value gives an empty string past the
    // end.
    return QStringLiteral("序号:") + codeArray.value(section - kBasicSections);
}

QString JdccxDetailViewController::rowText(int record, int row) const
{
    // Columns in the order of resultArray's labels; reordering either one alone pairs labels with
    // the wrong values.
    const QStringList *values[kRecordRows] = {&clbjArray, &kffsArray, &fkjeArray, &wfsjArray,
                                              &cjjgArray, &wfdzArray, &wfxwArray};
    if (row < 0 || row >= kRecordRows)
        return {};
    // Example: record 0, row 1 gives the second label, a full-width colon, then kffsArray[0].
    return resultArray.value(row) + QStringLiteral("：") + values[row]->value(record);
}

TableViewCell *JdccxDetailViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    const int section = indexPath.section;
    // The section picks the source: below five the basic value, from five on the record at section
    // minus five, with the row picking its column.
    if (section >= 0 && section < kBasicSections)
        cell->textLabel()->setText(jdccxBasic.value(section));
    else if (section >= kBasicSections)
        cell->textLabel()->setText(rowText(section - kBasicSections, indexPath.row));
    return cell;
}
