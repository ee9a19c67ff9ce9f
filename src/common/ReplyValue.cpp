/*
 * Gives the display text of a reply value, or none when it is neither a text nor a number.
 */
#include "common/ReplyValue.h"

#include "common/StatusEnvelope.h"

std::optional<QString> shownText(const QJsonValue &value)
{
    if (value.isString() || value.isDouble())
        return StatusEnvelope::text(value);
    return std::nullopt;
}
