/*
 * Reads a city's restricted roads as plain texts from the "c" list, only when exactlyOne judges
 * the envelope to hold data.
 */
#include "common/DaoluReply.h"

#include "common/ReplyFields.h"

DaoluReply DaoluReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    DaoluReply reply;
    reply.judgement = envelope.exactlyOne();
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("c");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto road = fields.text(entry, "c");
        // A missing or empty road text is skipped, so the list may hold fewer roads than the
        // reply.
        if (road && !road->isEmpty())
            reply.c.append(*road);
    }
    return reply;
}
