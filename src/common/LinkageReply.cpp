#include "common/LinkageReply.h"

LinkageReply LinkageReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    LinkageReply reply;
    reply.judgement = envelope.exactlyOne();
    for (const QJsonValue &value : envelope.list(QStringLiteral("linkage"))) {
        const QJsonObject entry = value.toObject();
        District district{StatusEnvelope::text(entry.value(QStringLiteral("linkageid"))),
                          StatusEnvelope::text(entry.value(QStringLiteral("name")))};
        if (!district.linkageid.isEmpty() && !district.name.isEmpty())
            reply.linkage.append(district);
    }
    return reply;
}
