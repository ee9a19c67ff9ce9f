/*
 * Turns an airport bus-group reply into named groups with their type ids, keeping only the entries
 * that carry both.
 */
#include "common/service/readers/BusGroupsReply.h"

#include "common/service/ReplyReading.h"

BusGroupsReply BusGroupsReply::read(const QByteArray &body)
{
    BusGroupsReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    // Without data (status missing or zero) no list is read and groups stay empty.
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("xx"))) {
        const auto name = fields.text(entry, "name");
        const auto typeId = fields.text(entry, "typeid");
        if (name && typeId)
            reply.groups.append({*name, *typeId});
    }
    return reply;
}
