/*
 * Runs the vehicle-type restriction tab. Each load empties three index-aligned lists, reloads the
 * empty table and sends the chexing request for citySel through the m_chexing series, so only the
 * latest reply lands. readRows builds the rows, their type prefixes and their measured heights
 * away from the main thread, and showRows swaps all three in and reloads. The section header
 * places the shared city button between a title label and an empty label.
 */
#include "info/restrictions/XxcxViewController.h"

#include "common/service/readers/ChexingReply.h"
#include "common/service/Endpoints.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/TextMetrics.h"

#include <cmath>

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
const QString kNoData = QStringLiteral("没有限行信息");
// Rows are measured a size larger than they are drawn, which leaves them some air.
constexpr int kMeasureFontSize = 13;
constexpr int kCellFontSize = 12;
constexpr double kMeasureWidth = 300;
}

XxcxViewController::XxcxViewController()
    : CityRestrictionViewController(QStringLiteral("XxcxViewController"), QStringLiteral("xxcxTableView"),
                                    QStringLiteral("限行车型"))
{
}

void XxcxViewController::viewDidLoad()
{
    CityRestrictionViewController::viewDidLoad();
    xxcxTableView()->registerClass(kCellIdentifier, [] {
        auto *cell = new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        return cell;
    });
    items.clear();
    carType.clear();
    heights.clear();
    initData();
}

void XxcxViewController::initData()
{
    items.clear();
    carType.clear();
    heights.clear();
    // Reloading now clears the old city's rows from the table while the request is out.
    xxcxTableView()->reloadData();
    const QByteArray address = Endpoints::chexing(citySel);
    // m_chexing is the series, so a reply for an earlier city does not overwrite the latest one.
    sendLatest<Rows>(m_chexing, address, &XxcxViewController::readRows,
                     [this](Rows &&rows) { showRows(std::move(rows)); });
}

XxcxViewController::Rows XxcxViewController::readRows(const QByteArray &body)
{
    const ChexingReply reply = ChexingReply::read(body);
    Rows rows;
    // Data gives one row per restriction, NoData gives one kNoData row, and any other judgement
    // gives no rows.
    if (reply.judgement == StatusEnvelope::Judgement::Data) {
        rows.items.reserve(reply.c.size());
        rows.carType.reserve(reply.c.size());
        for (const ChexingReply::Restriction &restriction : reply.c) {
            rows.items.append(restriction.c);
            // The type ends with a newline, so it sits on its own line above the restriction: t
            // "A" with c "B" shows "A\nB". An empty type adds nothing.
            rows.carType.append(restriction.t.isEmpty() ? QString() : restriction.t + QLatin1Char('\n'));
        }
    } else if (reply.judgement == StatusEnvelope::Judgement::NoData) {
        rows.items.append(kNoData);
    }
    rows.heights.reserve(rows.items.size());
    for (qsizetype row = 0; row < rows.items.size(); ++row)
        rows.heights.append(rowHeight(rows.carType.value(row) + rows.items.at(row)));
    return rows;
}

void XxcxViewController::showRows(Rows &&rows)
{
    items = std::move(rows.items);
    carType = std::move(rows.carType);
    heights = std::move(rows.heights);
    xxcxTableView()->reloadData();
}

double XxcxViewController::rowHeight(const QString &text)
{
    // The height is rounded down: a text measured at 37.6 gives a 37-point row.
    return std::floor(TextMetrics::heightForText(text, kMeasureFontSize, kMeasureWidth));
}

QString XxcxViewController::rowText(int row) const
{
    // Same text as measured in readRows, so the height fits what is drawn.
    return carType.value(row) + items.value(row);
}

int XxcxViewController::numberOfRowsInSection(TableView *, int)
{
    return int(items.size());
}

double XxcxViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Measured with the reply, away from the main thread: a reply may bring 100,000 rows.
    return indexPath.row < heights.size() ? heights.at(indexPath.row) : rowHeight(rowText(indexPath.row));
}

TableViewCell *XxcxViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    Label *text = cell->textLabel();
    // Up to 40 lines, so long restrictions wrap rather than being cut after one line.
    text->setNumberOfLines(40);
    text->setFontSize(kCellFontSize);
    text->setText(rowText(indexPath.row));
    return cell;
}

QWidget *XxcxViewController::viewForHeaderInSection(TableView *, int)
{
    // A new header each time; the table takes it and drops the previous one.
    QWidget *header = sectionView(QRectF(0, 0, scaled(320), scaled(40)).toRect());
    header->setObjectName(QStringLiteral("vehicleTypesHeader"));
    sectionLabel(header, QStringLiteral("vehicleTypesTitleLabel"), QRectF(0, 0, scaled(100), scaled(25)).toRect(),
                QStringLiteral("车辆限行"));
    // Moving the button into the new header takes it out of the old one; setParent hides a widget,
    // so it is shown again.
    cityBtn->setParent(header);
    cityBtn->show();
    // The empty right-hand label fills the slot the other tabs use, keeping the layout the same.
    sectionLabel(header, QStringLiteral("vehicleTypesEmptyLabel"),
                QRectF(scaled(220), 0, scaled(100), scaled(25)).toRect(), QString());
    return header;
}
