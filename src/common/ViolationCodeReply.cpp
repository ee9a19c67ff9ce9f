/*
 * Reads the violation codes under "xx" by the non-zero status rule, with seven optional texts per
 * entry.
 */
#include "common/ViolationCodeReply.h"

#include "common/ReplyFields.h"

ViolationCodeReply ViolationCodeReply::read(const QByteArray &body)
{
    ViolationCodeReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        // An entry is kept even when some of its fields are missing. Each missing field is noted
        // and left absent, in the order the item's fields take them.
        reply.items.append({fields.text(entry, "code"), fields.text(entry, "wfxw"), fields.text(entry, "kffs"),
                            fields.text(entry, "fkje"), fields.text(entry, "xzcf"), fields.text(entry, "cfcs"),
                            fields.text(entry, "fkbz")});
    }
    return reply;
}
