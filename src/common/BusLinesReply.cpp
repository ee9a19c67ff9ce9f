/*
 * Reads the bus lines reply: when the status envelope is nonzero, each object in the "xx" list
 * gives a line.
 */
#include "common/BusLinesReply.h"

#include "common/ReplyFields.h"

BusLinesReply BusLinesReply::read(const QByteArray &body)
{
    BusLinesReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        // Only the line text is required; "c" is passed on as an optional, so a line without it is
        // still listed.
        if (const auto line = fields.text(entry, "line"))
            reply.lines.append({*line, fields.text(entry, "c")});
    }
    return reply;
}
