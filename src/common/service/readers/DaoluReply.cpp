/*
 * Reads the restricted road sections of a district and type, judged by the exactly-one rule, as
 * plain texts.
 */
#include "common/service/readers/DaoluReply.h"

#include "common/service/ReplyReading.h"

DaoluReply DaoluReply::read(const QByteArray &body)
{
    DaoluReply reply;
    ReplyReading reading(body, ReplyReading::Rule::ExactlyOne, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("c"))) {
        const auto road = fields.text(entry, "c");
        // Empty road texts are skipped along with missing ones.
        if (road && !road->isEmpty())
            reply.c.append(*road);
    }
    return reply;
}
