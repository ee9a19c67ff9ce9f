/*
 * Shows the result of the violation-code lookup. On load it requests the codes for the search key,
 * and the static reader turns the reply body into parallel string columns away from the main
 * thread. showCodes then moves those columns into the member lists and reloads the table. The
 * table reads the lists by section (one code) and by row (one caption), so every list must stay as
 * long as codeArray.
 */
#include "lookups/violation/WfjfcxDetailViewController.h"

#include "common/service/Endpoints.h"
#include "common/ui/ServiceRequests.h"
#include "common/service/readers/ViolationCodeReply.h"
#include "platform/views/Label.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
const QString kNone = QStringLiteral("无");
}

WfjfcxDetailViewController::WfjfcxDetailViewController() = default;

void WfjfcxDetailViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    tableView()->setRowHeight(50);
    tableView()->registerClass(kCellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        return cell;
    });
    // Started last, once the table and its cell class are ready for the reload that the reply
    // triggers.
    initData();
}

void WfjfcxDetailViewController::initData()
{
    // The search key must be set before the view loads; it is read only here.
    const QByteArray address = Endpoints::getWfdm(m_searchKey);
    SystemLog::write(QString::fromLatin1(address));
    sendServiceRequest<Columns>(*this, RequestLifetime::KeepsScreen, address, &WfjfcxDetailViewController::readColumns,
                                [this](Columns &&columns) { showCodes(std::move(columns)); });
}

WfjfcxDetailViewController::Columns WfjfcxDetailViewController::readColumns(const QByteArray &body)
{
    const ViolationCodeReply reply = ViolationCodeReply::read(body);
    Columns columns;
    // With no data the table still gets one section, with the no-information text as its code and
    // the placeholder in every row, so all seven columns stay one entry long.
    if (!reply.hasData()) {
        columns.code.append(QStringLiteral("无信息"));
        for (QStringList *list : {&columns.wfxw, &columns.kffs, &columns.fkje, &columns.xzcf, &columns.cfcs, &columns.fkbz})
            list->append(kNone);
        return columns;
    }
    for (const ViolationCodeReply::ViolationCodeItem &item : reply.items) {
        // Missing fields become the placeholder, so the columns never fall out of step.
        columns.code.append(item.code.value_or(kNone));
        columns.wfxw.append(item.wfxw.value_or(kNone));
        columns.kffs.append(item.kffs.value_or(kNone));
        columns.fkje.append(item.fkje.value_or(kNone));
        columns.xzcf.append(item.xzcf.value_or(kNone));
        columns.cfcs.append(item.cfcs.value_or(kNone));
        columns.fkbz.append(item.fkbz.value_or(kNone));
    }
    return columns;
}

void WfjfcxDetailViewController::showCodes(Columns &&columns)
{
    // Moved, not copied: a reply may bring 100,000 codes.
    codeArray.append(std::move(columns.code));
    wfxwArray.append(std::move(columns.wfxw));
    kffsArray.append(std::move(columns.kffs));
    fkjeArray.append(std::move(columns.fkje));
    xzcfArray.append(std::move(columns.xzcf));
    cfcsArray.append(std::move(columns.cfcs));
    fkbzArray.append(std::move(columns.fkbz));
    // Captions are set only here, so the table has no rows until a reply arrives; their order must
    // match listForRow.
    titleArray = {QStringLiteral("违法行为"), QStringLiteral("扣分分数"), QStringLiteral("罚款金额"),
                  QStringLiteral("行政处罚"), QStringLiteral("处罚措施"), QStringLiteral("罚款备注")};
    if (TableView *table = tableView())
        table->reloadData();
}

const QStringList &WfjfcxDetailViewController::listForRow(int row) const
{
    // Row 0 is wfxwArray and row 5 is fkbzArray; the caller keeps row in 0..5.
    const QStringList *lists[] = {&wfxwArray, &kffsArray, &fkjeArray, &xzcfArray, &cfcsArray, &fkbzArray};
    return *lists[row];
}

int WfjfcxDetailViewController::numberOfSectionsInTableView(TableView *)
{
    return int(codeArray.size());
}

int WfjfcxDetailViewController::numberOfRowsInSection(TableView *, int)
{
    return int(titleArray.size());
}

QString WfjfcxDetailViewController::titleForHeaderInSection(TableView *, int section)
{
    // value() gives an empty string for a section past the end of the list.
    return QStringLiteral("违法代码：%1").arg(codeArray.value(section));
}

TableViewCell *WfjfcxDetailViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    QString text;
    // Rows outside the captions get empty text instead of indexing past listForRow's array; for
    // example, row 2 of section 1 pairs the third caption with entry 1 of fkjeArray.
    if (indexPath.row >= 0 && indexPath.row < titleArray.size()) {
        text = QStringLiteral("%1：%2").arg(titleArray.at(indexPath.row),
                                           listForRow(indexPath.row).value(indexPath.section));
    }
    // Up to 20 lines at 12 px, so long penalty texts wrap instead of stopping after one line.
    cell->textLabel()->setNumberOfLines(20);
    cell->textLabel()->setFontSize(12);
    cell->textLabel()->setText(text);
    SystemLog::write(text);
    return cell;
}
