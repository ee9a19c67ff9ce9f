/*
 * Shows the driving-licence query result. loadView finds the table outlet, and viewDidLoad wires
 * the table and sends the query. showReply fills resultArray and the eight fixed titles, then
 * reloads. The table has one section per result text, each with one row, and the section's header
 * is the title at the same index.
 */
#include "lookups/licence/JszcxDetailViewController.h"

#include "platform/navigation/NavigationBarInsets.h"
#include "common/service/Endpoints.h"
#include "common/service/readers/LicenceQueryReply.h"
#include "common/ui/ServiceRequests.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
}

JszcxDetailViewController::JszcxDetailViewController() = default;

void JszcxDetailViewController::setJszcxDetail(const JszcxDetail &detail)
{
    m_jszcxDetail = detail;
}

void JszcxDetailViewController::loadView()
{
    loadInterface(QStringLiteral("JszcxDetailViewController"));
    // The outlet may be missing; every use below checks for null.
    m_jszcxTableView = outlet<TableView>(QStringLiteral("jszcxTableView"));
}

void JszcxDetailViewController::viewDidLoad()
{
    Screen::viewDidLoad();
    if (m_jszcxTableView) {
        m_jszcxTableView->setDataSource(this);
        m_jszcxTableView->setDelegate(this);
        m_jszcxTableView->registerClass(kCellIdentifier, [] {
            auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
            cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
            return cell;
        });
    }
    initData();
    if (m_jszcxTableView)
        m_jszcxTableView->setRowHeight(40);
}

void JszcxDetailViewController::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    // Applied on every appearance, so the table starts below the navigation bar each time.
    insetBelowNavigationBar(this, m_jszcxTableView);
}

void JszcxDetailViewController::initData()
{
    // Both entries are sent exactly as typed; the reply is parsed by LicenceQueryReply::read.
    sendServiceRequest<LicenceQueryReply>(*this, RequestLifetime::EndsWithScreen,
                                          Endpoints::srhJsz(m_jszcxDetail.fileNum, m_jszcxDetail.idNum),
                                          &LicenceQueryReply::read,
                                          [this](LicenceQueryReply &&reply) { showReply(reply); });
}

void JszcxDetailViewController::showReply(const LicenceQueryReply &reply)
{
    // With data, the first section is the status text and each reply value gets a section after
    // it. With no data, only the status shows. With Nothing, the table is empty.
    switch (reply.judgement) {
    case StatusEnvelope::Judgement::Data:
        // A value the reply lacks shows as "无" in its own section; the sections after it still show.
        resultArray = {QStringLiteral("获取到信息")};
        for (const std::optional<QString> &value : reply.values)
            resultArray.append(value.value_or(QStringLiteral("无")));
        break;
    case StatusEnvelope::Judgement::NoData:
        resultArray = {QStringLiteral("获取不到信息")};
        break;
    case StatusEnvelope::Judgement::Nothing:
        resultArray.clear();
        break;
    }
    // The titles are fixed at eight whatever the reply holds. With five values there are six
    // sections, so only the first six titles show.
    titleArray = {QStringLiteral("信息状态"), QStringLiteral("领证日期"), QStringLiteral("准驾车型"),
                  QStringLiteral("体检日期"), QStringLiteral("证件状态"), QStringLiteral("换证日期"),
                  QStringLiteral("累计积分"), QStringLiteral("记分周期")};
    if (m_jszcxTableView)
        m_jszcxTableView->reloadData();
}

int JszcxDetailViewController::numberOfSectionsInTableView(TableView *)
{
    return int(resultArray.size());
}

int JszcxDetailViewController::numberOfRowsInSection(TableView *, int section)
{
    // One row per section; sections outside the results get none.
    return section >= 0 && section < resultArray.size() ? 1 : 0;
}

QString JszcxDetailViewController::titleForHeaderInSection(TableView *, int section)
{
    // value gives an empty header for a section past the eighth title.
    return titleArray.value(section);
}

TableViewCell *JszcxDetailViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The section, not the row, picks the text, since each section has one row.
    cell->textLabel()->setText(resultArray.value(indexPath.section));
    return cell;
}
