#include "common/WeihaoReply.h"

WeihaoReply WeihaoReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    WeihaoReply reply;
    reply.judgement = envelope.exactlyOne();
    const QJsonObject &object = envelope.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QString text = StatusEnvelope::text(it.value().toObject().value(QStringLiteral("weihao")));
        if (!text.isEmpty())
            reply.weihao.insert(it.key(), text);
    }
    return reply;
}
