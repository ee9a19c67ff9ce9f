#include "common/service/readers/CategoryListReply.h"

#include "common/service/ReplyReading.h"

CategoryListReply CategoryListReply::read(const QByteArray &body)
{
    CategoryListReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const StatusEnvelope &envelope = reading.envelope();
    const QString key = QStringLiteral("xx");
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key))
        reply.categories.append({fields.text(entry, "catname"), fields.text(entry, "catid")});
    return reply;
}
