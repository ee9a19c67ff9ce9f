/*
 * Reads the titles of a picture list under "xx" by the non-zero status rule.
 */
#include "common/PictureListReply.h"

#include "common/ReplyFields.h"

PictureListReply PictureListReply::read(const QByteArray &body)
{
    PictureListReply reply;
    const StatusEnvelope envelope = StatusEnvelope::parse(body);
    reply.hasData = envelope.isNonZero();
    if (!reply.hasData)
        return reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    // Each entry says whether it is an object. A non-object entry stays in place and gets an empty
    // title, so titles keep step with the entries.
    const QList<ReplyFields::Entry> entries = fields.entriesInPlace(fields.list(envelope, key), key);
    reply.titles.reserve(entries.size());
    for (const ReplyFields::Entry &entry : entries)
        reply.titles.append(entry.isObject ? fields.text(entry, "title").value_or(QString()) : QString());
    return reply;
}
