#include "info/roads/RoadConditionPage.h"

#include "common/service/readers/RoadConditionReply.h"
#include "platform/core/CalendarDate.h"
#include "platform/resources/Resources.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>

namespace {

int digitsAt(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A text written exactly in the pattern, whose moment the device's clock shows as written; not
// another shape, no such day, nor a time the clock skips.
bool showsAsWritten(const QString &text)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' '
        || text.at(13) != u':' || text.at(16) != u':')
        return false;
    const int fields[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                          digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    if (std::any_of(std::begin(fields), std::end(fields), [](int field) { return field < 0; }))
        return false;
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return false;
    const QDateTime moment(date, time);
    return moment.isValid() && moment.date() == date && moment.time() == time;
}

}

QStringList RoadConditionPage::typeAndIdLines() const
{
    QStringList lines;
    lines.reserve(typeLines.size() + idLines.size());
    for (qsizetype i = 0; i < typeLines.size(); ++i)
        lines << typeLines.at(i) << idLines.at(i);
    return lines;
}

RoadConditionPage RoadConditionPage::read(const QByteArray &body)
{
    const RoadConditionReply reply = RoadConditionReply::read(body);
    RoadConditionPage page;
    page.hasData = reply.hasData();
    page.firstHasId = reply.firstHasId;
    if (reply.items.isEmpty())
        return page;
    const QHash<QString, QString> names = statusNames();
    for (QStringList *list : {&page.dates, &page.items, &page.types, &page.typeLines, &page.idLines})
        list->reserve(reply.items.size());
    // Every element gives a value to each list, so that they stay parallel: a time that does not fit
    // the pattern is shown as sent, an unknown type as no status.
    for (const RoadConditionItem &item : reply.items) {
        page.dates.append(shownTime(item.date).value_or(item.date));
        page.items.append(item.content);
        page.types.append(names.value(item.type));
        page.typeLines.append(item.type);
        page.idLines.append(QString::number(item.sslkid));
    }
    page.firstId = reply.items.first().sslkid;
    page.lastId = reply.items.last().sslkid;
    return page;
}

QHash<QString, QString> RoadConditionPage::statusNames()
{
    const PropertyList list = Resources::propertyList(QStringLiteral("trafficStatus"));
    QHash<QString, QString> names;
    if (!list.isDictionary())
        return names;
    for (const QString &key : list.keys())
        names.insert(key, list.value(key).toString());
    return names;
}

std::optional<QString> RoadConditionPage::shownTime(const QString &text)
{
    // Read field by field, a plain time is shown as written, many times faster than through the
    // date formatter; any other text takes the formatter's way.
    if (showsAsWritten(text))
        return text.mid(5, 11);
    return CalendarDate::reformat(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("MM-dd HH:mm"));
}
