/*
 * Reads a page of police offices under "xx" together with the page total.
 */
#include "common/PoliceDirectoryReply.h"

#include "common/ReplyFields.h"

PoliceDirectoryReply PoliceDirectoryReply::read(const QByteArray &body)
{
    PoliceDirectoryReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    // Read before the status check, so the page total is kept even when the reply has no data.
    reply.pagetotal = envelope.value(QStringLiteral("pagetotal"));
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        // Each office keeps its three texts as optionals. A missing one is noted, but the office
        // stays in the list.
        reply.offices.append(
            {fields.text(entry, "name"), fields.text(entry, "zbdh"), fields.text(entry, "address")});
    }
    return reply;
}
