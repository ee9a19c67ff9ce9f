#include "common/DaoluReply.h"

DaoluReply DaoluReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    DaoluReply reply;
    reply.judgement = envelope.exactlyOne();
    for (const QJsonValue &value : envelope.list(QStringLiteral("c"))) {
        const QString road = StatusEnvelope::text(value.toObject().value(QStringLiteral("c")));
        if (!road.isEmpty())
            reply.c.append(road);
    }
    return reply;
}
