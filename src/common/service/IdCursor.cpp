#include "common/service/IdCursor.h"

#include "common/service/StatusEnvelope.h"

#include <algorithm>
#include <limits>

int IdCursor::idValue(const QJsonValue &id)
{
    // Ids are read into 32 bits; one beyond stays at the nearer end rather than changing sign.
    return int(std::clamp<qint64>(StatusEnvelope::integerValue(id).value_or(0),
                                  std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
