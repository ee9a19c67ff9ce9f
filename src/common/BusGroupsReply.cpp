/*
 * Reads the airport bus groups reply: when the status envelope is nonzero, each object in the "xx"
 * list gives one group of a name and a type id.
 */
#include "common/BusGroupsReply.h"

#include "common/ReplyFields.h"

BusGroupsReply BusGroupsReply::read(const QByteArray &body)
{
    BusGroupsReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    // With no data, the reply keeps hasData false and an empty group list.
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto name = fields.text(entry, "name");
        const auto typeId = fields.text(entry, "typeid");
        // An entry that lacks either text is left out, so the list can be shorter than the
        // reply's.
        if (name && typeId)
            reply.groups.append({*name, *typeId});
    }
    return reply;
}
