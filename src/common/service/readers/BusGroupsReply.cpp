#include "common/service/readers/BusGroupsReply.h"

#include "common/service/ReplyReading.h"

BusGroupsReply BusGroupsReply::read(const QByteArray &body)
{
    BusGroupsReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto name = fields.text(entry, "name");
        const auto typeId = fields.text(entry, "typeid");
        if (name && typeId)
            reply.groups.append({*name, *typeId});
    }
    return reply;
}
