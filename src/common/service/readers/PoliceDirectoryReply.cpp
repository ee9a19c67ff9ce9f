/*
 * Reads one directory page's offices and its page count, taking the count before the status is
 * checked.
 */
#include "common/service/readers/PoliceDirectoryReply.h"

#include "common/service/ReplyReading.h"

PoliceDirectoryReply PoliceDirectoryReply::read(const QByteArray &body)
{
    PoliceDirectoryReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    const StatusEnvelope &envelope = reading.envelope();
    // Read before the hasData check, so the page total reaches the caller even when status is zero
    // or missing.
    reply.pagetotal = envelope.value(QStringLiteral("pagetotal"));
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    for (const ReplyFields::Entry &entry : reading.objects(QStringLiteral("xx"))) {
        reply.offices.append(
            {fields.text(entry, "name"), fields.text(entry, "zbdh"), fields.text(entry, "address")});
    }
    return reply;
}
