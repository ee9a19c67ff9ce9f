/*
 * Fetches a city's tail-number restrictions and keeps three day texts, today first, each looked up
 * by date key in the reply. The single table row shows today's text, the header shows the city
 * button and today's date key, and the footer shows all three days once they are present. Dates
 * come from the function given to setClock when one is set, otherwise from the device clock.
 */
#include "info/restrictions/XxwhViewController.h"

#include "common/service/Endpoints.h"
#include "common/service/readers/WeihaoReply.h"
#include "platform/views/Button.h"
#include "platform/core/CalendarDate.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"

namespace {
const QString kCellIdentifier = QStringLiteral("cellIdentifier2");
const QString kNoRestriction = QStringLiteral("不限行");
// Today and the next two days; the footer needs exactly this many texts.
constexpr int kDays = 3;
}

XxwhViewController::XxwhViewController()
    : CityRestrictionViewController(QStringLiteral("XxwhViewController"), QStringLiteral("xxwhTableView"),
                                    QStringLiteral("限行尾号"))
{
}

Label *XxwhViewController::brownLabel(QWidget *parent, const QString &objectName, const QRect &frame,
                                      const QString &text)
{
    Label *label = sectionLabel(parent, objectName, frame, text);
    label->setTextColor(ButtonBrown);
    return label;
}

void XxwhViewController::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void XxwhViewController::viewDidLoad()
{
    CityRestrictionViewController::viewDidLoad();
    items.clear();
    xxwhTableView()->setRowHeight(280);
    xxwhTableView()->registerClass(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::Style::Default, kCellIdentifier);
    });
    initData();
}

void XxwhViewController::initData()
{
    // The table keeps showing the earlier city until a reply redraws it; a failure leaves it so.
    items.clear();
    const QByteArray address = Endpoints::weihao(citySel);
    sendLatest<WeihaoReply>(m_weihao, address, &WeihaoReply::read,
                            [this](WeihaoReply &&reply) { showReply(reply); });
}

QString XxwhViewController::getDate(int offset) const
{
    // Example: offset 1 gives the key of the day after the clock's current time; each call reads
    // the clock again.
    return CalendarDate::dateKey(offset, m_now ? m_now() : QDateTime::currentDateTime());
}

void XxwhViewController::showReply(const WeihaoReply &reply)
{
    items.clear();
    switch (reply.judgement) {
    case StatusEnvelope::Judgement::Data:
        // Example: a reply whose map holds only today's key gives today's value, then 不限行 twice,
        // because a missing day counts as no restriction.
        for (int offset = 0; offset < kDays; ++offset)
            items.append(reply.weihao.value(getDate(offset), kNoRestriction));
        break;
    case StatusEnvelope::Judgement::NoData:
        for (int offset = 0; offset < kDays; ++offset)
            items.append(kNoRestriction);
        break;
    // Nothing leaves items empty, so the row draws blank and the footer gets no labels.
    case StatusEnvelope::Judgement::Nothing:
        break;
    }
    xxwhTableView()->reloadData();
}

int XxwhViewController::numberOfRowsInSection(TableView *, int)
{
    // The table always has one row, even with no items; the cell then draws the empty string that
    // value(0) returns.
    return 1;
}

TableViewCell *XxwhViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    cell->textLabel()->setTextAlignment(Qt::AlignCenter);
    // A reused cell must not keep the text of a city or day the list no longer holds.
    cell->textLabel()->setText(items.value(0));
    return cell;
}

QWidget *XxwhViewController::viewForHeaderInSection(TableView *, int)
{
    QWidget *header = sectionView(QRectF(0, 0, scaled(320), scaled(40)).toRect());
    header->setObjectName(QStringLiteral("weihaoHeader"));
    brownLabel(header, QStringLiteral("weihaoTitleLabel"), QRectF(0, 0, scaled(100), scaled(25)).toRect(),
               QStringLiteral("尾号限行"));
    cityBtn->setParent(header);
    cityBtn->show();
    // The date is read when the header is built, so the label changes only when the header is
    // built again.
    brownLabel(header, QStringLiteral("weihaoDateLabel"), QRectF(scaled(220), 0, scaled(100), scaled(25)).toRect(),
               getDate(0));
    return header;
}

QWidget *XxwhViewController::viewForFooterInSection(TableView *, int)
{
    QWidget *footer = sectionView(QRect(0, 0, 320, 40));
    footer->setObjectName(QStringLiteral("weihaoFooter"));
    // With fewer than three texts, whether the reply failed or is still pending, the footer stays
    // empty; the at(0) to at(2) calls below depend on this check.
    if (items.size() < kDays)
        return footer;
    brownLabel(footer, QStringLiteral("todayLabel"), QRect(0, 0, 100, 40),
               QStringLiteral("今日尾号限行\n%1").arg(items.at(0)));
    brownLabel(footer, QStringLiteral("tomorrowLabel"), QRect(110, 0, 100, 40),
               QStringLiteral("明日尾号限行\n%1").arg(items.at(1)));
    brownLabel(footer, QStringLiteral("dayAfterLabel"), QRect(220, 0, 100, 40),
               QStringLiteral("后日尾号限行\n%1").arg(items.at(2)));
    return footer;
}
