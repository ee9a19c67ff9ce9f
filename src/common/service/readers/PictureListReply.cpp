/*
 * Reads the liability diagram list into one title per list entry, by the non-zero status rule.
 */
#include "common/service/readers/PictureListReply.h"

#include "common/service/ReplyReading.h"

PictureListReply PictureListReply::read(const QByteArray &body)
{
    PictureListReply reply;
    ReplyReading reading(body, ReplyReading::Rule::NonZero, reply);
    if (!reading.hasData())
        return reply;
    ReplyFields &fields = reading.fields();
    const QList<ReplyFields::Entry> entries = reading.entriesInPlace(QStringLiteral("xx"));
    reply.titles.reserve(entries.size());
    for (const ReplyFields::Entry &entry : entries)
        reply.titles.append(entry.isObject ? fields.text(entry, "title").value_or(QString()) : QString());
    return reply;
}
