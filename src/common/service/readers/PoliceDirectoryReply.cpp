#include "common/service/readers/PoliceDirectoryReply.h"

#include "common/service/ReplyReading.h"

PoliceDirectoryReply PoliceDirectoryReply::read(const QByteArray &body)
{
    PoliceDirectoryReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    const StatusEnvelope &envelope = reading.envelope();
    reply.pagetotal = envelope.value(QStringLiteral("pagetotal"));
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key)) {
        reply.offices.append(
            {fields.text(entry, "name"), fields.text(entry, "zbdh"), fields.text(entry, "address")});
    }
    return reply;
}
