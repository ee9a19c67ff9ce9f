/*
 * Builds the three-line row text of one news list element.
 */
#include "common/NewsItem.h"

#include "common/StatusEnvelope.h"

namespace NewsItem {

QString rowText(const QJsonObject &item)
{
    // Each line goes through StatusEnvelope::text, so a number field shows as text too.
    return StatusEnvelope::text(item.value(QStringLiteral("title"))) + QLatin1Char('\n')
        + StatusEnvelope::text(item.value(QStringLiteral("inputtime"))) + QLatin1Char('\n')
        + StatusEnvelope::text(item.value(QStringLiteral("desc")));
}

} // namespace NewsItem
