/*
 * Reads a map from each top-level key other than "status" to the "weihao" text of its object, by
 * the exactly-one rule.
 */
#include "common/WeihaoReply.h"

#include "common/ReplyFields.h"

WeihaoReply WeihaoReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    WeihaoReply reply;
    reply.judgement = envelope.exactlyOne();
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    ReplyFields fields(reply.problems);
    const QJsonObject &object = envelope.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("status"))
            continue;
        // A non-object value is noted and skipped, and the rest of the object is still read.
        if (!it.value().isObject()) {
            fields.note(QStringLiteral("\"%1\" is %2, not an object").arg(it.key(), ReplyFields::kindOf(it.value())));
            continue;
        }
        const QJsonValue weihao = it.value().toObject().value(QStringLiteral("weihao"));
        // A missing "weihao" is noted as "missing" through kindOf, since nothing here is optional.
        if (!weihao.isString() && !weihao.isDouble()) {
            fields.note(QStringLiteral("\"%1\": \"weihao\" is %2, not a text").arg(it.key(), ReplyFields::kindOf(weihao)));
            continue;
        }
        // Empty text is dropped without a note. A number is kept as its text from
        // StatusEnvelope::text.
        if (const QString text = StatusEnvelope::text(weihao); !text.isEmpty())
            reply.weihao.insert(it.key(), text);
    }
    return reply;
}
