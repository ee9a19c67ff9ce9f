#include "common/ChexingReply.h"

ChexingReply ChexingReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    ChexingReply reply;
    reply.judgement = envelope.exactlyOne();
    for (const QJsonValue &value : envelope.list(QStringLiteral("c"))) {
        const QJsonObject entry = value.toObject();
        Restriction restriction{StatusEnvelope::text(entry.value(QStringLiteral("c"))),
                                StatusEnvelope::text(entry.value(QStringLiteral("t")))};
        if (!restriction.c.isEmpty())
            reply.c.append(restriction);
    }
    return reply;
}
