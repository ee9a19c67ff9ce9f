/*
 * Reads slides under "xx" with four texts each. No status rule is applied, so any reply holding
 * the list is read.
 */
#include "common/SlideListReply.h"

#include "common/ReplyFields.h"

SlideListReply SlideListReply::read(const QByteArray &body)
{
    SlideListReply reply;
    ReplyFields fields(reply.problems);
    const QString key = QStringLiteral("xx");
    const auto entries = fields.entriesInPlace(fields.list(StatusEnvelope::parse(body), key), key);
    reply.xx.reserve(entries.size());
    for (const ReplyFields::Entry &entry : entries) {
        // A non-object entry or an unreadable field gives empty text, so every entry still yields
        // a slide in list order.
        const auto text = [&](const char *field) {
            return entry.isObject ? fields.text(entry, field).value_or(QString()) : QString();
        };
        SlideItem slide;
        slide.title = text("title");
        slide.thumb = text("thumb");
        slide.catid = text("catid");
        slide.id = text("id");
        // Appended even when all four texts are empty.
        reply.xx.append(slide);
    }
    return reply;
}
