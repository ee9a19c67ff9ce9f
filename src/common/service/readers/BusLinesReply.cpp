#include "common/service/readers/BusLinesReply.h"

#include "common/service/ReplyReading.h"

BusLinesReply BusLinesReply::read(const QByteArray &body)
{
    BusLinesReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        if (const auto line = fields.text(entry, "line"))
            reply.lines.append({*line, fields.text(entry, "c")});
    }
    return reply;
}
