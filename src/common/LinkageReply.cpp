/*
 * Reads a city's districts from a reply body, keeping only the entries that carry both a code and
 * a name.
 */
#include "common/LinkageReply.h"

#include "common/ReplyFields.h"

LinkageReply LinkageReply::read(const QByteArray &body)
{
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    LinkageReply reply;
    reply.judgement = envelope.exactlyOne();
    // Any judgement other than Data leaves the list empty and notes nothing.
    if (reply.judgement != StatusEnvelope::Judgement::Data)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("linkage");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        const auto linkageid = fields.text(entry, "linkageid");
        const auto name = fields.text(entry, "name");
        // An absent or empty code or name drops the entry. text() has already noted the absent
        // ones.
        if (linkageid && name && !linkageid->isEmpty() && !name->isEmpty())
            reply.linkage.append({*linkageid, *name});
    }
    return reply;
}
