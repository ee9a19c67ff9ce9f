/*
 * Turns a city's tail-number reply into a map from day to text. ReplyReading, with the exactly-one
 * rule, judges the envelope and collects problems into the reply. Only when the reading reports
 * data are the envelope's other keys walked. An entry that is not an object, or whose "weihao" is
 * neither a string nor a number, is noted and skipped.
 */
#include "common/service/readers/WeihaoReply.h"

#include "common/service/ReplyReading.h"

WeihaoReply WeihaoReply::read(const QByteArray &body)
{
    WeihaoReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QJsonObject &object = envelope.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("status"))
            continue;
        if (!it.value().isObject()) {
            fields.note(QStringLiteral("\"%1\" is %2, not an object").arg(it.key(), ReplyFields::kindOf(it.value())));
            continue;
        }
        const QJsonValue weihao = it.value().toObject().value(QStringLiteral("weihao"));
        if (!weihao.isString() && !weihao.isDouble()) {
            fields.note(QStringLiteral("\"%1\": \"weihao\" is %2, not a text").arg(it.key(), ReplyFields::kindOf(weihao)));
            continue;
        }
        // A number is accepted too and becomes text through StatusEnvelope::text. A day whose text
        // comes out empty is left out without a note.
        if (const QString text = StatusEnvelope::text(weihao); !text.isEmpty())
            reply.weihao.insert(it.key(), text);
    }
    return reply;
}
