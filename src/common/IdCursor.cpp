#include "common/IdCursor.h"

#include "common/StatusEnvelope.h"

int IdCursor::idValue(const QJsonValue &id)
{
    // Wraps like the 32-bit integer the service's ids were always read into.
    return static_cast<int>(static_cast<quint32>(StatusEnvelope::integerValue(id).value_or(0)));
}
