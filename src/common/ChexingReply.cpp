/*
 * Reads a city's restricted vehicle types. Unlike the "xx" list readers, it judges the envelope
 * with exactlyOne and reads its list under "c".
 */
#include "common/ChexingReply.h"

#include "common/ReplyFields.h"

ChexingReply ChexingReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    ChexingReply reply;
    reply.judgement = envelope.exactlyOne();
    // Any judgement other than Data returns at once with an empty list; the judgement is kept for
    // the caller.
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("c");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto restriction = fields.text(entry, "c");
        // An empty or missing restriction is skipped, and a missing type becomes an empty string.
        if (restriction && !restriction->isEmpty())
            reply.c.append({*restriction, fields.text(entry, "t").value_or(QString())});
    }
    return reply;
}
