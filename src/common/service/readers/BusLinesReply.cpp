/*
 * Turns a bus group's reply into its lines, each with an optional text, and drops entries without
 * a line name.
 */
#include "common/service/readers/BusLinesReply.h"

#include "common/service/ReplyReading.h"

BusLinesReply BusLinesReply::read(const QByteArray &body)
{
    BusLinesReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    // A zero or missing status returns an empty list.
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("xx"))) {
        if (const auto line = fields.text(entry, "line"))
            reply.lines.append({*line, fields.text(entry, "c")});
    }
    return reply;
}
