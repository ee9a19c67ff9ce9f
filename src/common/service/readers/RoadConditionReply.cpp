/*
 * Reads the road-condition list by the non-zero status rule into reports, turning each id into an
 * integer through IdCursor and flagging whether the raw list opens with an id.
 */
#include "common/service/readers/RoadConditionReply.h"

#include "common/service/IdCursor.h"
#include "common/service/ReplyReading.h"

RoadConditionReply RoadConditionReply::read(const QByteArray &body)
{
    RoadConditionReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QString key = QStringLiteral("c");
    const QString idKey = QStringLiteral("sslkid");
    const QJsonArray list = fields.list(envelope, key);
    // Tested on the raw list, before non-objects are filtered: a first element that is not an
    // object converts to an empty object and so gives false.
    reply.firstHasId = !list.isEmpty() && list.first().toObject().contains(idKey);
    const auto elements = fields.objects(list, key);
    reply.items.reserve(elements.size());
    for (const ReplyFields::Entry &entry : elements) {
        RoadConditionItem item;
        if (const auto id = fields.text(entry, "sslkid"))
            item.sslkid = IdCursor::idValue(QJsonValue(*id));
        item.type = fields.text(entry, "type").value_or(QString());
        item.content = fields.text(entry, "content").value_or(QString());
        item.date = fields.text(entry, "date").value_or(QString());
        reply.items.append(item);
    }
    return reply;
}
