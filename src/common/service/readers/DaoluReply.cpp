#include "common/service/readers/DaoluReply.h"

#include "common/service/ReplyReading.h"

DaoluReply DaoluReply::read(const QByteArray &body)
{
    DaoluReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QString key = QStringLiteral("c");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto road = fields.text(entry, "c");
        if (road && !road->isEmpty())
            reply.c.append(*road);
    }
    return reply;
}
