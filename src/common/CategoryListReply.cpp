/*
 * Reads the category list: when the status envelope is nonzero, each object in the "xx" list adds
 * one category.
 */
#include "common/CategoryListReply.h"

#include "common/ReplyFields.h"

CategoryListReply CategoryListReply::read(const QByteArray &body)
{
    CategoryListReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    // Every entry is appended; catname and catid are passed on as optionals, so a missing field
    // never drops an entry.
    for (const ReplyFields::Entry &entry : fields.objects(fields.list(envelope, key), key))
        reply.categories.append({fields.text(entry, "catname"), fields.text(entry, "catid")});
    return reply;
}
