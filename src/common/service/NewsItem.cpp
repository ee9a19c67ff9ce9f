/*
 * Joins an entry's three text fields into one row and reads its id through IdCursor, from either
 * the parsed item or a raw JSON object.
 */
#include "common/service/NewsItem.h"

#include "common/service/IdCursor.h"
#include "common/service/StatusEnvelope.h"

QString NewsItem::rowText() const
{
    return title + QLatin1Char('\n') + inputtime + QLatin1Char('\n') + desc;
}

int NewsItem::idValue() const
{
    // A missing id gives 0 without reading anything; a text id such as "120" reads as 120.
    return id ? IdCursor::idValue(QJsonValue(*id)) : 0;
}

QString NewsItem::rowText(const QJsonObject &item)
{
    return StatusEnvelope::text(item.value(QStringLiteral("title"))) + QLatin1Char('\n')
        + StatusEnvelope::text(item.value(QStringLiteral("inputtime"))) + QLatin1Char('\n')
        + StatusEnvelope::text(item.value(QStringLiteral("desc")));
}
